/*
 * Field tables for SubstanceIdentifiers and the records nested in it: substance names, a common
 * name, and identity numbers split into a CAS number and other numbers. SubstanceIdentifiers is
 * the record that each regulatory composition entry holds under "SubstanceIdentifiers". Each
 * descriptor() builds its table once, on its first call.
 */
#include "records/substance_identifiers.hpp"

namespace trelvik {

const RecordDesc& SubstanceIdentifiersSubstanceNames::descriptor() {
  using R = SubstanceIdentifiersSubstanceNames;
  static const RecordDesc d{"SubstanceIdentifiersSubstanceNames",
                            {field<&R::iupac_name>("IupacName"),
                             field<&R::cas_inventory_name>("CasInventoryName"),
                             field<&R::generic_name>("GenericName")}};
  return d;
}

const RecordDesc& SubstanceIdentifiersCommonName::descriptor() {
  using R = SubstanceIdentifiersCommonName;
  // A single-key record: its only entry, "OtherName", sits under the "CommonName" key of
  // SubstanceIdentifiers.
  static const RecordDesc d{"SubstanceIdentifiersCommonName", {field<&R::other_name>("OtherName")}};
  return d;
}

const RecordDesc& SubstanceIdentifiersSubstanceIdentityCASno::descriptor() {
  using R = SubstanceIdentifiersSubstanceIdentityCASno;
  static const RecordDesc d{"SubstanceIdentifiersSubstanceIdentityCASno",
                            {field<&R::full_text>("FullText"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& SubstanceIdentifiersSubstanceIdentityOtherNo::descriptor() {
  using R = SubstanceIdentifiersSubstanceIdentityOtherNo;
  // Compared with the CAS number record, this one adds an "IdentityName" entry ahead of
  // "FullText".
  static const RecordDesc d{"SubstanceIdentifiersSubstanceIdentityOtherNo",
                            {field<&R::identity_name>("IdentityName"),
                             field<&R::full_text>("FullText"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& SubstanceIdentifiersSubstanceIdentity::descriptor() {
  using R = SubstanceIdentifiersSubstanceIdentity;
  // The keys keep the mixed case of the JSON, "CASno" and "OtherNo". Each one nests one of the two
  // records built just above.
  static const RecordDesc d{"SubstanceIdentifiersSubstanceIdentity",
                            {field<&R::cas_no>("CASno"), field<&R::other_no>("OtherNo")}};
  return d;
}

const RecordDesc& SubstanceIdentifiers::descriptor() {
  using R = SubstanceIdentifiers;
  // This table lists five keys. SubstanceNames, CommonName and SubstanceIdentity nest the records
  // built above, and the member cbi sits under the upper-case key "CBI".
  static const RecordDesc d{"SubstanceIdentifiers",
                            {field<&R::substance_names>("SubstanceNames"),
                             field<&R::common_name>("CommonName"),
                             field<&R::substance_identity>("SubstanceIdentity"),
                             field<&R::cbi>("CBI"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
