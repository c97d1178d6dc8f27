#pragma once
// SDS section 16: other information (related documents, revision history, disclaimer).
#include <optional>
#include <string>
#include <vector>

#include "records/shared.hpp"

namespace trelvik {

// One revision of the sheet; the date stays text, its form is not checked.
struct OtherInformationRevisionInformation {
  std::optional<std::string> last_update_date;  // "LastUpdateDate"
  LenientText full_text;                        // "FullText"
  static const RecordDesc& descriptor();
};

struct OtherInformation {
  std::optional<std::string> related_documents;                                      // "RelatedDocuments"
  std::optional<std::vector<OtherInformationRevisionInformation>> revision_information; // "RevisionInformation"
  std::optional<std::string> disclaimer;  // "Desclaimer" (the exchange format's spelling)
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

inline std::optional<OtherInformation> read_optional_other_information(TextReader& r) {
  return read_optional_record_from_text<OtherInformation>(r);
}
inline Result<OtherInformation, ReadError> other_information_from_value(Value v) {
  return record_from_value<OtherInformation>(std::move(v));
}
inline Value write_other_information(const OtherInformation& rec) { return write_record_to_value(rec); }

}  // namespace trelvik
