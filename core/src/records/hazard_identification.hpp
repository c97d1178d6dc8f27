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
  std::optional<std::string> explosives;                             // "Explosives"
  std::optional<std::string> flammable_gases;                        // "FlammableGases"
  std::optional<std::string> flammable_aerosols;                     // "FlammableAerosols"
  std::optional<std::string> oxidising_gases;                        // "OxidisingGases"
  std::optional<std::string> gases_under_pressure;                   // "GasesUnderPressure"
  std::optional<std::string> flammable_liquids;                      // "FlammableLiquids"
  std::optional<std::string> flammable_solids;                       // "FlammableSolids"
  std::optional<std::string> selfreactive_substances_and_mixtures;   // "SelfreactiveSubstancesAndMixtures"
  std::optional<std::string> pyrophoric_liquids;                     // "PyrophoricLiquids"
  std::optional<std::string> pyrophoric_solids;                      // "PyrophoricSolids"
  std::optional<std::string> selfheating_substances_and_mixtures;    // "SelfheatingSubstancesAndMixtures"
  // "SubstancesWhichInContactWithWaterEmitFlammableGases"
  std::optional<std::string> substances_which_in_contact_with_water_emit_flammable_gases;
  std::optional<std::string> oxidising_liquids;                      // "OxidisingLiquids"
  std::optional<std::string> oxidising_solids;                       // "OxidisingSolids"
  std::optional<std::string> organic_peroxides;                      // "OrganicPeroxides"
  std::optional<std::string> corrosive_to_metals;                    // "CorrosiveToMetals"
  std::optional<std::string> desensitized_explosives;                // "DesensitizedExplosives"
  std::optional<AdditionalInfo> additional_info;                     // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct HazardIdentificationClassificationHealthEffectReproductiveToxicity {
  std::optional<std::string> category;   // "Category"
  std::optional<std::string> lactation;  // "Lactation"
  static const RecordDesc& descriptor();
};

// The single-exposure and repeated-exposure entries share one shape; each is its own
// type so that errors name it.
template <RecordNameLiteral Name>
struct HazardIdentificationSpecificTargetOrgan {
  std::optional<std::string> category;                 // "Category"
  std::optional<std::vector<std::string>> target_organ;  // "TargetOrgan"
  std::optional<AdditionalInfo> additional_info;       // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE =
    HazardIdentificationSpecificTargetOrgan<"HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE">;
using HazardIdentificationClassificationHealthEffectSpecificTargetOrganRE =
    HazardIdentificationSpecificTargetOrgan<"HazardIdentificationClassificationHealthEffectSpecificTargetOrganRE">;

struct HazardIdentificationClassificationHealthEffect {
  std::optional<std::string> acute_toxicity_oral;                     // "AcuteToxicityOral"
  std::optional<std::string> acute_toxicity_dermal;                   // "AcuteToxicityDermal"
  std::optional<std::string> acute_toxicity_inhalation_gas;           // "AcuteToxicityInhalationGas"
  std::optional<std::string> acute_toxicity_inhalation_vapour;        // "AcuteToxicityInhalationVapour"
  std::optional<std::string> acute_toxicity_inhalation_dust_or_mist;  // "AcuteToxicityInhalationDustOrMist"
  std::optional<std::string> skin_corrosion_irritation;               // "SkinCorrosionIrritation"
  std::optional<std::string> eye_damage_or_irritation;                // "EyeDamageOrIrritation"
  std::optional<std::string> respiratory_sensitisation;               // "RespiratorySensitisation"
  std::optional<std::string> skin_sensitisation;                      // "SkinSensitisation"
  std::optional<std::string> germ_cell_mutagenicity;                  // "GermCellMutagenicity"
  std::optional<std::string> carcinogenicity;                         // "Carcinogenicity"
  std::optional<HazardIdentificationClassificationHealthEffectReproductiveToxicity>
      reproductive_toxicity;  // "ReproductiveToxicity"
  // Sheets give one entry or several; the LLM often drops the array around a single one.
  OneOrMany<HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE>
      specific_target_organ_se;  // "SpecificTargetOrganSE"
  OneOrMany<HazardIdentificationClassificationHealthEffectSpecificTargetOrganRE>
      specific_target_organ_re;                   // "SpecificTargetOrganRE"
  std::optional<std::string> aspiration_hazard;   // "AspirationHazard"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct HazardIdentificationClassificationEnvironmentalEffect {
  std::optional<std::string> aquatic_toxicity_acute;    // "AquaticToxicityAcute"
  std::optional<std::string> aquatic_toxicity_chronic;  // "AquaticToxicityChronic"
  std::optional<std::string> hazardous_ozone_layer;     // "HazardousOzoneLayer"
  std::optional<AdditionalInfo> additional_info;        // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct HazardIdentificationClassification {
  std::optional<HazardIdentificationClassificationPhysicochemicalEffect>
      physicochemical_effect;                                                  // "PhysicochemicalEffect"
  std::optional<HazardIdentificationClassificationHealthEffect> health_effect;  // "HealthEffect"
  std::optional<HazardIdentificationClassificationEnvironmentalEffect>
      environmental_effect;                       // "EnvironmentalEffect"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// ---- labelling --------------------------------------------------------------------------

struct HazardIdentificationHazardLabellingHazardStatement {
  std::optional<std::string> hazard_statement_code;  // "HazardStatementCode"
  LenientText full_text;                             // "FullText"
  static const RecordDesc& descriptor();
};

// The four precautionary lists hold entries of one shape; each list has its own type so
// that errors tell which list held the entry.
template <RecordNameLiteral Name>
struct HazardIdentificationPrecautionaryStatement {
  std::optional<std::string> precautionary_statement_code;  // "PrecautionaryStatementCode"
  LenientText full_text;                                    // "FullText"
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
  std::optional<std::vector<HazardIdentificationHazardLabellingPrecautionaryStatementsPrevention>>
      prevention;  // "Prevention"
  std::optional<std::vector<HazardIdentificationHazardLabellingPrecautionaryStatementsResponse>>
      response;  // "Response"
  std::optional<std::vector<HazardIdentificationHazardLabellingPrecautionaryStatementsStorage>>
      storage;  // "Storage"
  std::optional<std::vector<HazardIdentificationHazardLabellingPrecautionaryStatementsDisposal>>
      disposal;                                   // "Disposal"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct HazardIdentificationHazardLabellingOtherHazardsInfo {
  LenientText full_text;                              // "FullText"
  std::optional<std::string> physicochemical_effect;  // "PhysicochemicalEffect"
  std::optional<std::string> health_effect;           // "HealthEffect"
  std::optional<std::string> environmental_effect;    // "EnvironmentalEffect"
  std::optional<AdditionalInfo> additional_info;      // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct HazardIdentificationHazardLabellingSignificantIndicatorsAndEmergencyOverview {
  std::optional<std::string> significant_indicators;  // "SignificantIndicators"
  std::optional<std::string> emergency_overview;      // "EmergencyOverview"
  std::optional<AdditionalInfo> additional_info;      // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct HazardIdentificationHazardLabelling {
  std::optional<std::vector<std::string>> hazard_pictogram;  // "HazardPictogram"
  std::optional<std::string> signal_word;                    // "SignalWord"
  std::optional<std::vector<HazardIdentificationHazardLabellingHazardStatement>>
      hazard_statement;  // "HazardStatement"
  std::optional<HazardIdentificationHazardLabellingPrecautionaryStatements>
      precautionary_statements;  // "PrecautionaryStatements"
  std::optional<HazardIdentificationHazardLabellingOtherHazardsInfo> other_hazards_info;  // "OtherHazardsInfo"
  std::optional<HazardIdentificationHazardLabellingSignificantIndicatorsAndEmergencyOverview>
      significant_indicators_and_emergency_overview;  // "SignificantIndicatorsAndEmergencyOverview"
  std::optional<AdditionalInfo> additional_info;      // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// ---- section root -----------------------------------------------------------------------

struct HazardIdentification {
  std::optional<HazardIdentificationClassification> classification;     // "Classification"
  std::optional<HazardIdentificationHazardLabelling> hazard_labelling;  // "HazardLabelling"
  std::optional<AdditionalInfo> additional_info;                        // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The section's entry points for the sheet reader, the LLM reply reader and the writer.
inline std::optional<HazardIdentification> read_optional_hazard_identification(TextReader& r) {
  return read_optional_record_from_text<HazardIdentification>(r);
}
inline Result<HazardIdentification, ReadError> hazard_identification_from_value(Value v) {
  return record_from_value<HazardIdentification>(std::move(v));
}
inline Value write_hazard_identification(const HazardIdentification& rec) { return write_record_to_value(rec); }

// The classification as a value tree, exactly as the sheet writer gives it; the validator
// collects its texts. Cannot fail.
inline Value hazard_classification_to_value(const HazardIdentificationClassification& rec) {
  return write_record_to_value(rec);
}

}  // namespace trelvik
