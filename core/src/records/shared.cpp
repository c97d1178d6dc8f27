#include "records/shared.hpp"

namespace trelvik::records {

const RecordDesc& AdditionalInfo::descriptor() {
  static const RecordDesc d{"AdditionalInfo",
                            {field<&AdditionalInfo::item_name>("ItemName"),
                             field<&AdditionalInfo::full_text>("FullText")}};
  return d;
}

template <int Which>
const RecordDesc& NumericRangeBound<Which>::descriptor() {
  static const char* const names[] = {"NumericRangeWithUnitAndQualifierExactValue",
                                      "NumericRangeWithUnitAndQualifierUpperValue",
                                      "NumericRangeWithUnitAndQualifierLowerValue"};
  static const RecordDesc d{names[Which],
                            {field<&NumericRangeBound::value_symbol>("ValueSymbol"),
                             field<&NumericRangeBound::value>("Value")}};
  return d;
}
template struct NumericRangeBound<0>;
template struct NumericRangeBound<1>;
template struct NumericRangeBound<2>;

const RecordDesc& NumericRangeWithUnitAndQualifier::descriptor() {
  using R = NumericRangeWithUnitAndQualifier;
  static const RecordDesc d{"NumericRangeWithUnitAndQualifier",
                            {field<&R::exact_value>("ExactValue"), field<&R::upper_value>("UpperValue"),
                             field<&R::lower_value>("LowerValue"), field<&R::unit>("Unit"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik::records
