/*
 * Holds the key table and the field tables for a whole safety data sheet. It also provides the
 * entry points that read a sheet from JSON text or a value tree and write it back to a value tree.
 * SdsRoot's table takes its keys from SDS_ROOT_KEYS, so the index that match_sds_root_key promises
 * depends on the array and the table staying in step. Each function here forwards to the record
 * engine with SdsRoot or Datasheet as the record type.
 */
#include "records/root.hpp"

namespace trelvik {

// Because the array is built only from string literals, it is constant-initialized. It is
// therefore ready even when another file's static initializer calls SdsRoot::descriptor().
const std::string_view SDS_ROOT_KEYS[17] = {
    "Datasheet",          "Identification",         "HazardIdentification",
    "Composition",        "FirstAidMeasures",       "FireFightingMeasures",
    "AccidentalReleaseMeasures", "HandlingAndStorage", "ExposureControlPersonalProtection",
    "PhysicalChemicalProperties", "StabilityReactivity", "ToxicologicalInformation",
    "EcologicalInformation", "DisposalConsiderations", "TransportInformation",
    "RegulatoryInformation", "OtherInformation"};

const RecordDesc& Datasheet::descriptor() {
  using R = Datasheet;
  // The keys are spelled as in the JSON, including the hyphen in "SDS-SchemaVersionNo".
  // RevisionDate, VersionNo and JISVersionNo hold lists of texts, while IssueDate holds a single
  // text.
  static const RecordDesc d{"Datasheet",
                            {field<&R::issue_date>("IssueDate"), field<&R::revision_date>("RevisionDate"),
                             field<&R::version_no>("VersionNo"), field<&R::jis_version_no>("JISVersionNo"),
                             field<&R::sds_schema_version_no>("SDS-SchemaVersionNo"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& SdsRoot::descriptor() {
  using R = SdsRoot;
  // Entry n must take SDS_ROOT_KEYS[n], so moving an entry without its key breaks the pairing that
  // match_sds_root_key depends on. Note that exposure_control sits under the longer key
  // "ExposureControlPersonalProtection".
  static const RecordDesc d{"SdsRoot",
                            {
                                field<&R::datasheet>(SDS_ROOT_KEYS[0]),
                                field<&R::identification>(SDS_ROOT_KEYS[1]),
                                field<&R::hazard_identification>(SDS_ROOT_KEYS[2]),
                                field<&R::composition>(SDS_ROOT_KEYS[3]),
                                field<&R::first_aid_measures>(SDS_ROOT_KEYS[4]),
                                field<&R::fire_fighting_measures>(SDS_ROOT_KEYS[5]),
                                field<&R::accidental_release_measures>(SDS_ROOT_KEYS[6]),
                                field<&R::handling_and_storage>(SDS_ROOT_KEYS[7]),
                                field<&R::exposure_control>(SDS_ROOT_KEYS[8]),
                                field<&R::physical_chemical_properties>(SDS_ROOT_KEYS[9]),
                                field<&R::stability_reactivity>(SDS_ROOT_KEYS[10]),
                                field<&R::toxicological_information>(SDS_ROOT_KEYS[11]),
                                field<&R::ecological_information>(SDS_ROOT_KEYS[12]),
                                field<&R::disposal_considerations>(SDS_ROOT_KEYS[13]),
                                field<&R::transport_information>(SDS_ROOT_KEYS[14]),
                                field<&R::regulatory_information>(SDS_ROOT_KEYS[15]),
                                field<&R::other_information>(SDS_ROOT_KEYS[16]),
                            }};
  return d;
}

Result<SdsRoot, ReadError> parse_sds_root(std::string_view text) { return record_from_text<SdsRoot>(text); }

std::size_t match_sds_root_key(std::string_view key) { return SdsRoot::descriptor().match_key(key); }

Value write_sds_root(const SdsRoot& root) { return write_record_to_value(root); }

Value write_datasheet(const Datasheet& d) { return write_record_to_value(d); }

// The value is taken by value and moved into the engine. Callers that no longer need their value
// can pass it with std::move and avoid a copy.
Result<Datasheet, ReadError> datasheet_from_value(Value v) { return record_from_value<Datasheet>(std::move(v)); }

}  // namespace trelvik
