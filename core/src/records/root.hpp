#pragma once
// One whole safety data sheet: the header Datasheet and the sixteen sections.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "records/accidental_release.hpp"
#include "records/composition.hpp"
#include "records/disposal.hpp"
#include "records/ecological.hpp"
#include "records/exposure_control.hpp"
#include "records/fire_fighting.hpp"
#include "records/first_aid.hpp"
#include "records/handling_storage.hpp"
#include "records/hazard_identification.hpp"
#include "records/identification.hpp"
#include "records/other_information.hpp"
#include "records/physical_chemical.hpp"
#include "records/regulatory.hpp"
#include "records/shared.hpp"
#include "records/stability_reactivity.hpp"
#include "records/toxicological.hpp"
#include "records/transport.hpp"

namespace trelvik {

struct Datasheet {
  std::optional<std::string> issue_date;
  std::optional<std::vector<std::string>> revision_date;
  std::optional<std::vector<std::string>> version_no;
  std::optional<std::vector<std::string>> jis_version_no;
  std::optional<std::string> sds_schema_version_no;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct SdsRoot {
  std::optional<Datasheet> datasheet;
  std::optional<Identification> identification;
  std::optional<HazardIdentification> hazard_identification;
  std::optional<Composition> composition;
  std::optional<FirstAidMeasures> first_aid_measures;
  std::optional<FireFightingMeasures> fire_fighting_measures;
  std::optional<AccidentalReleaseMeasures> accidental_release_measures;
  std::optional<HandlingAndStorage> handling_and_storage;
  std::optional<ExposureControlPersonalProtection> exposure_control;
  std::optional<PhysicalChemicalProperties> physical_chemical_properties;
  std::optional<StabilityReactivity> stability_reactivity;
  std::optional<std::vector<ToxicologicalInformation>> toxicological_information;
  std::optional<std::vector<EcologicalInformation>> ecological_information;
  std::optional<DisposalConsiderations> disposal_considerations;
  std::optional<TransportInformation> transport_information;
  std::optional<RegulatoryInformation> regulatory_information;
  std::optional<OtherInformation> other_information;
  static const RecordDesc& descriptor();
};

// The 17 member keys of SdsRoot in declared order (index n is section n, 0 the header).
extern const std::string_view SDS_ROOT_KEYS[17];

// Reads a whole JSON text as an SdsRoot (nesting budget 128; only white space after it).
Result<SdsRoot, ReadError> parse_sds_root(std::string_view text);
// 0..16 for the member keys, 17 for any other key.
std::size_t match_sds_root_key(std::string_view key);
// The sheet as a value tree (keys in ascending byte order).
Value write_sds_root(const SdsRoot& root);
Value write_datasheet(const Datasheet& d);
Result<Datasheet, ReadError> datasheet_from_value(Value v);

}  // namespace trelvik
