#pragma once
// SDS section 5: fire-fighting measures.
#include <optional>
#include <string>

#include "records/full_text.hpp"
#include "records/shared.hpp"

namespace trelvik {

struct FireFightingMeasuresFireAndExplosionHazards {
  LenientText full_text;                                // "FullText"
  std::optional<std::string> hazard_combustion_prod;    // "HazardCombustionProd"
  std::optional<AdditionalInfo> additional_info;        // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct FireFightingMeasuresFireFightingProcedures {
  LenientText full_text;                                      // "FullText"
  std::optional<std::string> initial_fire_fighting_method;      // "InitialFireFightingMethod"
  std::optional<std::string> large_scale_fire_fighting_method;  // "LargeScaleFireFightingMethod"
  std::optional<std::string> surrounding_fire_procedures;       // "SurroundingFireProcedures"
  std::optional<AdditionalInfo> additional_info;                // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct FireFightingMeasuresSpecialProtectiveEquipmentForFirefighters {
  LenientText full_text;  // "FullText"
  std::optional<std::string>
      special_protective_equipment_and_preventive_measures;  // "SpecialProtectiveEquipmentAndPreventiveMeasuresForFirefighters"
  std::optional<AdditionalInfo> additional_info;              // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct FireFightingMeasures {
  std::optional<FireFightingMeasuresMediaToBeUsed> media_to_be_used;                    // "MediaToBeUsed"
  std::optional<FireFightingMeasuresMediaNotBeUsed> media_not_be_used;                  // "MediaNotBeUsed"
  std::optional<FireFightingMeasuresFireAndExplosionHazards> fire_and_explosion_hazards;  // "FireAndExplosionHazards"
  std::optional<FireFightingMeasuresFireFightingProcedures> fire_fighting_procedures;    // "FireFightingProcedures"
  std::optional<FireFightingMeasuresSpecialProtectiveEquipmentForFirefighters>
      special_protective_equipment_for_firefighters;  // "SpecialProtectiveEquipmentForFirefighters"
  std::optional<AdditionalInfo> additional_info;      // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The section as the LLM-reply parser and the sheet writer see it.
inline std::optional<FireFightingMeasures> read_optional_fire_fighting_measures(TextReader& r) {
  return read_optional_record_from_text<FireFightingMeasures>(r);
}
inline Result<FireFightingMeasures, ReadError> fire_fighting_measures_from_value(Value v) {
  return record_from_value<FireFightingMeasures>(std::move(v));
}
inline Value write_fire_fighting_measures(const FireFightingMeasures& rec) { return write_record_to_value(rec); }

}  // namespace trelvik
