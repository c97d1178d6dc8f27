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
  std::optional<std::string> item_name;  // "ItemName"
  LenientTextList full_text;             // "FullText"
  static const RecordDesc& descriptor();
};

// The shape of the three bound records ("ValueSymbol", "Value"); each is its own type so
// that errors name it.
template <RecordNameLiteral Name>
struct NumericRangeBound {
  std::optional<std::string> value_symbol;  // "ValueSymbol"
  std::optional<double> value;              // "Value"
  static const RecordDesc& descriptor();
};
using NumericRangeWithUnitAndQualifierExactValue = NumericRangeBound<"NumericRangeWithUnitAndQualifierExactValue">;
using NumericRangeWithUnitAndQualifierUpperValue = NumericRangeBound<"NumericRangeWithUnitAndQualifierUpperValue">;
using NumericRangeWithUnitAndQualifierLowerValue = NumericRangeBound<"NumericRangeWithUnitAndQualifierLowerValue">;

struct NumericRangeWithUnitAndQualifier {
  std::optional<NumericRangeWithUnitAndQualifierExactValue> exact_value;  // "ExactValue"
  std::optional<NumericRangeWithUnitAndQualifierUpperValue> upper_value;  // "UpperValue"
  std::optional<NumericRangeWithUnitAndQualifierLowerValue> lower_value;  // "LowerValue"
  std::optional<std::string> unit;                                        // "Unit"
  std::optional<AdditionalInfo> additional_info;                          // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
