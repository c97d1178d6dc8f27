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
  std::optional<std::string> protective_measures;
  std::optional<std::string> measures_to_prevent_fire;
  std::optional<std::string> general_occupational_hygiene;
  std::optional<std::string> ventilation_condition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct HandlingAndStorageSafeHandling {
  std::optional<HandlingAndStorageSafeHandlingTechnicalMeasuresAndStorageConditions>
      technical_measures_and_storage_conditions;
  std::optional<std::string> handling_precautions;
  std::optional<std::string> avoid_contact;
  std::optional<std::string> hygienic_measures;
  std::optional<std::string> additional_processing_hazards;
  std::optional<std::string> food_hygiene_regulations;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct HandlingAndStorageStorageConditionsForSafeStorageConditions {
  std::optional<std::string> maximum_storage_period;
  std::optional<std::string> storage_temperature;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// Its first field is the one a plain string fills (see TextOrRecord).
struct HandlingAndStorageStorageConditionsForSafeStorage {
  std::optional<std::string> technical_measures_and_storage_conditions;
  std::optional<std::string> conditions_to_avoid;
  std::optional<HandlingAndStorageStorageConditionsForSafeStorageConditions> conditions;
  std::optional<std::string> storage_precautions;
  static const RecordDesc& descriptor();
};

struct HandlingAndStorageStorage {
  TextOrRecord<HandlingAndStorageStorageConditionsForSafeStorage>
      conditions_for_safe_storage;
  std::optional<std::string> packaging_container;
  std::optional<std::string> specific_end_uses;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct HandlingAndStorage {
  std::optional<HandlingAndStorageSafeHandling> safe_handling;
  std::optional<HandlingAndStorageStorage> storage;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
