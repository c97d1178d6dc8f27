/*
 * Field tables for the value records shared by all sections: AdditionalInfo, and the numeric range
 * with its three bounds. The bound template is defined here, so the three bounds instantiated
 * below are the only ones other files can use.
 */
#include "records/shared.hpp"

namespace trelvik {

const RecordDesc& AdditionalInfo::descriptor() {
  static const RecordDesc d{"AdditionalInfo",
                            {field<&AdditionalInfo::item_name>("ItemName"),
                             field<&AdditionalInfo::full_text>("FullText")}};
  return d;
}

template <RecordNameLiteral Name>
const RecordDesc& NumericRangeBound<Name>::descriptor() {
  static const RecordDesc d{std::string(Name.view()),
                            {field<&NumericRangeBound::value_symbol>("ValueSymbol"),
                             field<&NumericRangeBound::value>("Value")}};
  return d;
}
// Each NumericRangeBound alias used by another file needs a line here, or its descriptor() fails
// to link.
template const RecordDesc& NumericRangeWithUnitAndQualifierExactValue::descriptor();
template const RecordDesc& NumericRangeWithUnitAndQualifierUpperValue::descriptor();
template const RecordDesc& NumericRangeWithUnitAndQualifierLowerValue::descriptor();

// The bounds sit under three separate keys, so one range can hold an exact value, an upper value
// and a lower value at the same time.
const RecordDesc& NumericRangeWithUnitAndQualifier::descriptor() {
  using R = NumericRangeWithUnitAndQualifier;
  static const RecordDesc d{"NumericRangeWithUnitAndQualifier",
                            {field<&R::exact_value>("ExactValue"), field<&R::upper_value>("UpperValue"),
                             field<&R::lower_value>("LowerValue"), field<&R::unit>("Unit"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
