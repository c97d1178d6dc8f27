#pragma once
// SDS section 7: handling and storage. The key "TechnicalMeasuresAndStorageConditions"
// names two unrelated fields here: a record under SafeHandling, and a text inside the
// conditions for safe storage, where a plain string also stands for the whole record.
#include <optional>
#include <string>

#include "records/shared.hpp"
#include "records/text_or_record.hpp"

namespace trelvik {

struct HandlingAndStorageSafeHandlingTechnicalMeasuresAndStorageConditions {
  std::optional<std::string> protective_measures;           // "ProtectiveMeasures"
  std::optional<std::string> measures_to_prevent_fire;      // "MeasuresToPreventFire"
  std::optional<std::string> general_occupational_hygiene;  // "GeneralOccupationalHygiene"
  std::optional<std::string> ventilation_condition;         // "VentilationCondition"
  std::optional<AdditionalInfo> additional_info;            // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct HandlingAndStorageSafeHandling {
  std::optional<HandlingAndStorageSafeHandlingTechnicalMeasuresAndStorageConditions>
      technical_measures_and_storage_conditions;               // "TechnicalMeasuresAndStorageConditions"
  std::optional<std::string> handling_precautions;             // "HandlingPrecautions"
  std::optional<std::string> avoid_contact;                    // "AvoidContact"
  std::optional<std::string> hygienic_measures;                // "HygienicMeasures"
  std::optional<std::string> additional_processing_hazards;    // "AdditionalProcessingHazards"
  std::optional<std::string> food_hygiene_regulations;         // "FoodHygieneRegulations"
  std::optional<AdditionalInfo> additional_info;               // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct HandlingAndStorageStorageConditionsForSafeStorageConditions {
  std::optional<std::string> maximum_storage_period;  // "MaximumStoragePeriod"
  std::optional<std::string> storage_temperature;     // "StorageTemperature"
  std::optional<AdditionalInfo> additional_info;      // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// Its first field is the one a plain string fills (see TextOrRecord).
struct HandlingAndStorageStorageConditionsForSafeStorage {
  std::optional<std::string> technical_measures_and_storage_conditions;  // "TechnicalMeasuresAndStorageConditions"
  std::optional<std::string> conditions_to_avoid;                        // "ConditionsToAvoid"
  std::optional<HandlingAndStorageStorageConditionsForSafeStorageConditions> conditions;  // "Conditions"
  std::optional<std::string> storage_precautions;                        // "StoragePrecautions"
  static const RecordDesc& descriptor();
};

struct HandlingAndStorageStorage {
  TextOrRecord<HandlingAndStorageStorageConditionsForSafeStorage>
      conditions_for_safe_storage;                  // "ConditionsForSafeStorage"
  std::optional<std::string> packaging_container;  // "PackagingContainer"
  std::optional<std::string> specific_end_uses;    // "SpecificEndUses"
  std::optional<AdditionalInfo> additional_info;   // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct HandlingAndStorage {
  std::optional<HandlingAndStorageSafeHandling> safe_handling;  // "SafeHandling"
  std::optional<HandlingAndStorageStorage> storage;            // "Storage"
  static const RecordDesc& descriptor();
};

// The section as the LLM-reply parser and the sheet writer see it.
inline std::optional<HandlingAndStorage> read_optional_handling_and_storage(TextReader& r) {
  return read_optional_record_from_text<HandlingAndStorage>(r);
}
inline Result<HandlingAndStorage, ReadError> handling_and_storage_from_value(Value v) {
  return record_from_value<HandlingAndStorage>(std::move(v));
}
inline Value write_handling_and_storage(const HandlingAndStorage& rec) { return write_record_to_value(rec); }

}  // namespace trelvik
