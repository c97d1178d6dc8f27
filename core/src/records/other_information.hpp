#pragma once
// SDS section 16: other information (related documents, revision history, disclaimer).
#include <optional>
#include <string>
#include <vector>

#include "records/shared.hpp"

namespace trelvik {

// One revision of the sheet; the date stays text, its form is not checked.
struct OtherInformationRevisionInformation {
  std::optional<std::string> last_update_date;
  LenientText full_text;
  static const RecordDesc& descriptor();
};

struct OtherInformation {
  std::optional<std::string> related_documents;
  std::optional<std::vector<OtherInformationRevisionInformation>> revision_information;
  std::optional<std::string> disclaimer;  // the exchange format's spelling
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
