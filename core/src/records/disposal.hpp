#pragma once
// SDS section 13: disposal considerations.
#include <optional>
#include <string>
#include <vector>

#include "records/shared.hpp"

namespace trelvik {

struct DisposalConsiderations {
  LenientText full_text;                                   // "FullText"
  std::optional<std::vector<std::string>> product_waste;   // "ProductWaste"
  std::optional<std::vector<std::string>> packaging_waste; // "PackagingWaste"
  std::optional<AdditionalInfo> additional_info;           // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The section as the LLM-reply parser and the sheet writer see it.
inline std::optional<DisposalConsiderations> read_optional_disposal_considerations(TextReader& r) {
  return read_optional_record_from_text<DisposalConsiderations>(r);
}
inline Result<DisposalConsiderations, ReadError> disposal_considerations_from_value(Value v) {
  return record_from_value<DisposalConsiderations>(std::move(v));
}
inline Value write_disposal_considerations(const DisposalConsiderations& rec) { return write_record_to_value(rec); }

}  // namespace trelvik
