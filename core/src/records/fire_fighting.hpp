/*
 * Declares the section 5 records: three records that pair an always-present LenientText with
 * optional details, and the section root that gathers them together with the two free-text media
 * records from full_text.hpp.
 */
#pragma once
// SDS section 5: fire-fighting measures.
#include <optional>
#include <string>

#include "records/full_text.hpp"
#include "records/shared.hpp"

namespace trelvik {

struct FireFightingMeasuresFireAndExplosionHazards {
  LenientText full_text;
  // The combustion products are held as one text, not as a list.
  std::optional<std::string> hazard_combustion_prod;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct FireFightingMeasuresFireFightingProcedures {
  LenientText full_text;
  std::optional<std::string> initial_fire_fighting_method;
  std::optional<std::string> large_scale_fire_fighting_method;
  std::optional<std::string> surrounding_fire_procedures;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct FireFightingMeasuresSpecialProtectiveEquipmentForFirefighters {
  LenientText full_text;
  std::optional<std::string>
      special_protective_equipment_and_preventive_measures;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct FireFightingMeasures {
  // The media fields use FullTextRecord aliases, so they carry only a free text and its
  // supplementary information.
  std::optional<FireFightingMeasuresMediaToBeUsed> media_to_be_used;
  std::optional<FireFightingMeasuresMediaNotBeUsed> media_not_be_used;
  std::optional<FireFightingMeasuresFireAndExplosionHazards> fire_and_explosion_hazards;
  std::optional<FireFightingMeasuresFireFightingProcedures> fire_fighting_procedures;
  std::optional<FireFightingMeasuresSpecialProtectiveEquipmentForFirefighters>
      special_protective_equipment_for_firefighters;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
