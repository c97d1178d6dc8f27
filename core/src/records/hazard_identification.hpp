/*
 * Declares the section 2 record types, whose fields match the keys bound in the descriptor()
 * tables of hazard_identification.cpp. The root HazardIdentification nests a classification tree
 * and a labelling tree. Most leaves are optional strings, and a few fields use the OneOrMany and
 * LenientText wrappers instead. Templated records that take a name argument give twin shapes
 * distinct types, and hazard_classification_to_value turns a classification into a Value tree.
 */
#pragma once
// SDS section 2: hazard identification — the GHS classification (physicochemical, health
// and environmental hazard classes) and the label elements (pictograms, signal word,
// hazard and precautionary statements, other hazards).
#include <optional>
#include <string>
#include <vector>

#include "records/engine.hpp"
#include "records/lenient.hpp"
#include "records/one_or_many.hpp"
#include "records/record_name.hpp"
#include "records/shared.hpp"

namespace trelvik {

// ---- classification -------------------------------------------------------------------

struct HazardIdentificationClassificationPhysicochemicalEffect {
  // Each hazard class is held as an optional string, not as a parsed category, and the member
  // order matches the key order of the descriptor table.
  std::optional<std::string> explosives;
  std::optional<std::string> flammable_gases;
  std::optional<std::string> flammable_aerosols;
  std::optional<std::string> oxidising_gases;
  std::optional<std::string> gases_under_pressure;
  std::optional<std::string> flammable_liquids;
  std::optional<std::string> flammable_solids;
  std::optional<std::string> selfreactive_substances_and_mixtures;
  std::optional<std::string> pyrophoric_liquids;
  std::optional<std::string> pyrophoric_solids;
  std::optional<std::string> selfheating_substances_and_mixtures;

  // Bound to the key SubstancesWhichInContactWithWaterEmitFlammableGases.
  std::optional<std::string> substances_which_in_contact_with_water_emit_flammable_gases;
  std::optional<std::string> oxidising_liquids;
  std::optional<std::string> oxidising_solids;
  std::optional<std::string> organic_peroxides;
  std::optional<std::string> corrosive_to_metals;
  std::optional<std::string> desensitized_explosives;
  // Every record here that has an additional_info member binds it to the key AdditionalInfo.
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct HazardIdentificationClassificationHealthEffectReproductiveToxicity {
  // Both members are plain strings. This is the only health-effect class held as a nested record
  // rather than as a string.
  std::optional<std::string> category;
  std::optional<std::string> lactation;
  static const RecordDesc& descriptor();
};

// The single-exposure and repeated-exposure entries share one shape; each is its own
// type so that errors name it.
template <RecordNameLiteral Name>
struct HazardIdentificationSpecificTargetOrgan {
  std::optional<std::string> category;
  // A list, because one entry can name several organs, while category stays a single string.
  std::optional<std::vector<std::string>> target_organ;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE =
    HazardIdentificationSpecificTargetOrgan<"HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE">;
using HazardIdentificationClassificationHealthEffectSpecificTargetOrganRE =
    HazardIdentificationSpecificTargetOrgan<"HazardIdentificationClassificationHealthEffectSpecificTargetOrganRE">;

struct HazardIdentificationClassificationHealthEffect {
  std::optional<std::string> acute_toxicity_oral;
  std::optional<std::string> acute_toxicity_dermal;
  std::optional<std::string> acute_toxicity_inhalation_gas;
  std::optional<std::string> acute_toxicity_inhalation_vapour;
  std::optional<std::string> acute_toxicity_inhalation_dust_or_mist;
  std::optional<std::string> skin_corrosion_irritation;
  std::optional<std::string> eye_damage_or_irritation;
  std::optional<std::string> respiratory_sensitisation;
  std::optional<std::string> skin_sensitisation;
  std::optional<std::string> germ_cell_mutagenicity;
  std::optional<std::string> carcinogenicity;
  std::optional<HazardIdentificationClassificationHealthEffectReproductiveToxicity>
      reproductive_toxicity;
  // Sheets give one entry or several; the LLM often drops the array around a single one.
  OneOrMany<HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE>
      specific_target_organ_se;
  // Wrapped like the single-exposure member above, for the same reason.
  OneOrMany<HazardIdentificationClassificationHealthEffectSpecificTargetOrganRE>
      specific_target_organ_re;
  std::optional<std::string> aspiration_hazard;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct HazardIdentificationClassificationEnvironmentalEffect {
  std::optional<std::string> aquatic_toxicity_acute;
  std::optional<std::string> aquatic_toxicity_chronic;
  std::optional<std::string> hazardous_ozone_layer;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct HazardIdentificationClassification {
  // Each effect group is optional on its own, so a classification can carry any subset of the
  // three.
  std::optional<HazardIdentificationClassificationPhysicochemicalEffect>
      physicochemical_effect;
  std::optional<HazardIdentificationClassificationHealthEffect> health_effect;
  std::optional<HazardIdentificationClassificationEnvironmentalEffect>
      environmental_effect;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// ---- labelling --------------------------------------------------------------------------

struct HazardIdentificationHazardLabellingHazardStatement {
  std::optional<std::string> hazard_statement_code;
  // Held as LenientText rather than as an optional string, like the other FullText members in this
  // file.
  LenientText full_text;
  static const RecordDesc& descriptor();
};

// The four precautionary lists hold entries of one shape; each list has its own type so
// that errors tell which list held the entry.
template <RecordNameLiteral Name>
struct HazardIdentificationPrecautionaryStatement {
  // The same member pair as a hazard statement, but bound under the key
  // PrecautionaryStatementCode.
  std::optional<std::string> precautionary_statement_code;
  LenientText full_text;
  static const RecordDesc& descriptor();
};
using HazardIdentificationHazardLabellingPrecautionaryStatementsPrevention =
    HazardIdentificationPrecautionaryStatement<"HazardIdentificationHazardLabellingPrecautionaryStatementsPrevention">;
using HazardIdentificationHazardLabellingPrecautionaryStatementsResponse =
    HazardIdentificationPrecautionaryStatement<"HazardIdentificationHazardLabellingPrecautionaryStatementsResponse">;
using HazardIdentificationHazardLabellingPrecautionaryStatementsStorage =
    HazardIdentificationPrecautionaryStatement<"HazardIdentificationHazardLabellingPrecautionaryStatementsStorage">;
using HazardIdentificationHazardLabellingPrecautionaryStatementsDisposal =
    HazardIdentificationPrecautionaryStatement<"HazardIdentificationHazardLabellingPrecautionaryStatementsDisposal">;

struct HazardIdentificationHazardLabellingPrecautionaryStatements {
  // A plain optional vector, not OneOrMany. In this file, OneOrMany is used only for the
  // target-organ entries.
  std::optional<std::vector<HazardIdentificationHazardLabellingPrecautionaryStatementsPrevention>>
      prevention;
  std::optional<std::vector<HazardIdentificationHazardLabellingPrecautionaryStatementsResponse>>
      response;
  std::optional<std::vector<HazardIdentificationHazardLabellingPrecautionaryStatementsStorage>>
      storage;
  std::optional<std::vector<HazardIdentificationHazardLabellingPrecautionaryStatementsDisposal>>
      disposal;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct HazardIdentificationHazardLabellingOtherHazardsInfo {
  // FullText leads this record, and the three effect members here are plain strings, unlike the
  // effect records under classification.
  LenientText full_text;
  std::optional<std::string> physicochemical_effect;
  std::optional<std::string> health_effect;
  std::optional<std::string> environmental_effect;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct HazardIdentificationHazardLabellingSignificantIndicatorsAndEmergencyOverview {
  std::optional<std::string> significant_indicators;
  std::optional<std::string> emergency_overview;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct HazardIdentificationHazardLabelling {
  // Pictograms are a list of strings, while the signal word below is one string.
  std::optional<std::vector<std::string>> hazard_pictogram;
  std::optional<std::string> signal_word;
  // A list of code-and-text records, one per hazard statement.
  std::optional<std::vector<HazardIdentificationHazardLabellingHazardStatement>>
      hazard_statement;
  std::optional<HazardIdentificationHazardLabellingPrecautionaryStatements>
      precautionary_statements;
  // Other hazards, indicators and the emergency overview are each a single optional record, not a
  // list.
  std::optional<HazardIdentificationHazardLabellingOtherHazardsInfo> other_hazards_info;
  std::optional<HazardIdentificationHazardLabellingSignificantIndicatorsAndEmergencyOverview>
      significant_indicators_and_emergency_overview;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// ---- section root -----------------------------------------------------------------------

struct HazardIdentification {
  // Both subtrees are optional and independent. The classification is the part that
  // hazard_classification_to_value accepts.
  std::optional<HazardIdentificationClassification> classification;
  std::optional<HazardIdentificationHazardLabelling> hazard_labelling;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// The classification as a value tree, exactly as the sheet writer gives it; the validator
// collects its texts. Cannot fail.
inline Value hazard_classification_to_value(const HazardIdentificationClassification& rec) {
  // Passes the record by const reference to write_record_to_value and returns its result. Being
  // inline, it lives wholly in this header.
  return write_record_to_value(rec);
}

}  // namespace trelvik
