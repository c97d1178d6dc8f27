/*
 * Declares the section 6 records as structs of optional members, each with a static descriptor()
 * defined in accidental_release.cpp. The top record nests the human-exposure and containment
 * records. The human-exposure record nests the two personnel records, which share one template
 * told apart only by its name literal.
 */
#pragma once
// SDS section 6: accidental release measures.
#include <optional>
#include <string>

#include "records/full_text.hpp"
#include "records/record_name.hpp"
#include "records/shared.hpp"

namespace trelvik {

// The measures for non-emergency personnel and for emergency responders: one layout,
// two names, and no AdditionalInfo.
template <RecordNameLiteral Name>
struct PersonnelMeasures {
  std::optional<std::string> personal_protection_equipment;
  std::optional<std::string> emergency_procedures;
  // Defined out of line and instantiated only for the two aliases below.
  static const RecordDesc& descriptor();
};

using AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForNonEmergencyPersonnel =
    PersonnelMeasures<"AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForNonEmergencyPersonnel">;
using AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForEmergencyResponders =
    PersonnelMeasures<"AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForEmergencyResponders">;

// The exchange format spells this record's key, and so its name, with a double "ss".
struct AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuress {
  LenientText full_text;
  std::optional<std::string> general_measures;
  // The two personnel members have distinct types, so each is described under its own record name.
  std::optional<AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForNonEmergencyPersonnel>
      for_non_emergency_personnel;
  std::optional<AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForEmergencyResponders>
      for_emergency_responders;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct AccidentalReleaseMeasuresContainmentAndCleaningUp {
  LenientText full_text;
  std::optional<std::string> containment;
  std::optional<std::string> cleaning_up;
  std::optional<std::string> for_small_quantity;
  std::optional<std::string> for_large_quantity;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct AccidentalReleaseMeasures {
  // Every member is optional, so any subset of the five sub-records may be present.
  std::optional<AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuress>
      human_exposure_and_emergency_measures;
  std::optional<AccidentalReleaseMeasuresEnvironmentalPrecautions> environmental_precautions;
  std::optional<AccidentalReleaseMeasuresContainmentAndCleaningUp> containment_and_cleaning_up;
  std::optional<AccidentalReleaseMeasuresSecondaryDisasterPreventionMeasures>
      secondary_disaster_prevention_measures;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
