#pragma once
// The small value records that recur across every section: AdditionalInfo, which
// closes nearly every record, and NumericRangeWithUnitAndQualifier with its three
// bound records.
#include <optional>
#include <string>

#include "records/engine.hpp"
#include "records/lenient.hpp"
#include "records/record_name.hpp"

namespace trelvik {

struct AdditionalInfo {
  std::optional<std::string> item_name;
  LenientTextList full_text;
  static const RecordDesc& descriptor();
};

// The shape of the three bound records ("ValueSymbol", "Value"); each is its own type so
// that errors name it.
template <RecordNameLiteral Name>
struct NumericRangeBound {
  std::optional<std::string> value_symbol;
  std::optional<double> value;
  static const RecordDesc& descriptor();
};
using NumericRangeWithUnitAndQualifierExactValue = NumericRangeBound<"NumericRangeWithUnitAndQualifierExactValue">;
using NumericRangeWithUnitAndQualifierUpperValue = NumericRangeBound<"NumericRangeWithUnitAndQualifierUpperValue">;
using NumericRangeWithUnitAndQualifierLowerValue = NumericRangeBound<"NumericRangeWithUnitAndQualifierLowerValue">;

struct NumericRangeWithUnitAndQualifier {
  std::optional<NumericRangeWithUnitAndQualifierExactValue> exact_value;
  std::optional<NumericRangeWithUnitAndQualifierUpperValue> upper_value;
  std::optional<NumericRangeWithUnitAndQualifierLowerValue> lower_value;
  std::optional<std::string> unit;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
