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
  std::optional<std::string> personal_protection_equipment;  // "PersonalProtectionEquipment"
  std::optional<std::string> emergency_procedures;           // "EmergencyProcedures"
  static const RecordDesc& descriptor();
};

using AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForNonEmergencyPersonnel =
    PersonnelMeasures<"AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForNonEmergencyPersonnel">;
using AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForEmergencyResponders =
    PersonnelMeasures<"AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForEmergencyResponders">;

// The exchange format spells this record's key, and so its name, with a double "ss".
struct AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuress {
  LenientText full_text;                        // "FullText"
  std::optional<std::string> general_measures;  // "GeneralMeasures"
  std::optional<AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForNonEmergencyPersonnel>
      for_non_emergency_personnel;  // "ForNonEmergencyPersonnel"
  std::optional<AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForEmergencyResponders>
      for_emergency_responders;                   // "ForEmergencyResponders"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct AccidentalReleaseMeasuresContainmentAndCleaningUp {
  LenientText full_text;                           // "FullText"
  std::optional<std::string> containment;          // "Containment"
  std::optional<std::string> cleaning_up;          // "CleaningUp"
  std::optional<std::string> for_small_quantity;   // "ForSmallQuantity"
  std::optional<std::string> for_large_quantity;   // "ForLargeQuantity"
  std::optional<AdditionalInfo> additional_info;   // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct AccidentalReleaseMeasures {
  std::optional<AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuress>
      human_exposure_and_emergency_measures;  // "HumanExposureAndEmergencyMeasuress"
  std::optional<AccidentalReleaseMeasuresEnvironmentalPrecautions> environmental_precautions;  // "EnvironmentalPrecautions"
  std::optional<AccidentalReleaseMeasuresContainmentAndCleaningUp> containment_and_cleaning_up;  // "ContainmentAndCleaningUp"
  std::optional<AccidentalReleaseMeasuresSecondaryDisasterPreventionMeasures>
      secondary_disaster_prevention_measures;     // "SecondaryDisasterPreventionMeasures"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The section as the LLM-reply parser and the sheet writer see it.
inline std::optional<AccidentalReleaseMeasures> read_optional_accidental_release_measures(TextReader& r) {
  return read_optional_record_from_text<AccidentalReleaseMeasures>(r);
}
inline Result<AccidentalReleaseMeasures, ReadError> accidental_release_measures_from_value(Value v) {
  return record_from_value<AccidentalReleaseMeasures>(std::move(v));
}
inline Value write_accidental_release_measures(const AccidentalReleaseMeasures& rec) {
  return write_record_to_value(rec);
}

}  // namespace trelvik
