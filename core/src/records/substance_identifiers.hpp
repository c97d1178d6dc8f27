#pragma once
// The one identifier record of the model: which chemical substance a record speaks of
// (names, common names, CAS registry numbers, other numbers, the CBI flag). Held by the
// composition entries of section 3 and by records of sections 8, 11, 12 and 15; each
// holder declares a member `std::optional<SubstanceIdentifiers>` under the key
// "SubstanceIdentifiers".
#include <optional>
#include <string>
#include <vector>

#include "records/engine.hpp"
#include "records/lenient.hpp"
#include "records/shared.hpp"

namespace trelvik {

struct SubstanceIdentifiersSubstanceNames {
  std::optional<std::string> iupac_name;
  std::optional<std::string> cas_inventory_name;
  std::optional<std::string> generic_name;
  static const RecordDesc& descriptor();
};

struct SubstanceIdentifiersCommonName {
  // Strict on purpose: unlike the CAS numbers, a single string is not taken for a list.
  std::optional<std::vector<std::string>> other_name;
  static const RecordDesc& descriptor();
};

struct SubstanceIdentifiersSubstanceIdentityCASno {
  // The CAS numbers, one text each; the one list here that may also come as one string.
  LenientTextList full_text;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct SubstanceIdentifiersSubstanceIdentityOtherNo {
  std::optional<std::string> identity_name;
  LenientText full_text;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct SubstanceIdentifiersSubstanceIdentity {
  std::optional<SubstanceIdentifiersSubstanceIdentityCASno> cas_no;
  std::optional<std::vector<SubstanceIdentifiersSubstanceIdentityOtherNo>> other_no;
  static const RecordDesc& descriptor();
};

struct SubstanceIdentifiers {
  std::optional<SubstanceIdentifiersSubstanceNames> substance_names;
  std::optional<SubstanceIdentifiersCommonName> common_name;
  std::optional<SubstanceIdentifiersSubstanceIdentity> substance_identity;
  std::optional<bool> cbi;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
