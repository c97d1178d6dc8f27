/*
 * Defines the field tables for section 2, one per record, each built once in a function-local
 * static on the first descriptor() call and returned by reference afterwards. Every entry binds a
 * member pointer to the key written beside it, so keys do not follow from member names and must be
 * edited here if the external format changes. Templates shared by twin records take the record
 * name as a template argument, so each specialization keeps its own static table, and the
 * specializations in use are instantiated explicitly in this file.
 */
#include "records/hazard_identification.hpp"

namespace trelvik {

const RecordDesc& HazardIdentificationClassificationPhysicochemicalEffect::descriptor() {
  using R = HazardIdentificationClassificationPhysicochemicalEffect;
  // Seventeen hazard-class keys plus AdditionalInfo. Keys such as
  // SelfreactiveSubstancesAndMixtures and SelfheatingSubstancesAndMixtures are spelled exactly as
  // bound here, so copy them rather than rebuilding them from the member names.
  static const RecordDesc d{
      "HazardIdentificationClassificationPhysicochemicalEffect",
      {field<&R::explosives>("Explosives"),
       field<&R::flammable_gases>("FlammableGases"),
       field<&R::flammable_aerosols>("FlammableAerosols"),
       field<&R::oxidising_gases>("OxidisingGases"),
       field<&R::gases_under_pressure>("GasesUnderPressure"),
       field<&R::flammable_liquids>("FlammableLiquids"),
       field<&R::flammable_solids>("FlammableSolids"),
       field<&R::selfreactive_substances_and_mixtures>("SelfreactiveSubstancesAndMixtures"),
       field<&R::pyrophoric_liquids>("PyrophoricLiquids"),
       field<&R::pyrophoric_solids>("PyrophoricSolids"),
       field<&R::selfheating_substances_and_mixtures>("SelfheatingSubstancesAndMixtures"),
       field<&R::substances_which_in_contact_with_water_emit_flammable_gases>(
           "SubstancesWhichInContactWithWaterEmitFlammableGases"),
       field<&R::oxidising_liquids>("OxidisingLiquids"),
       field<&R::oxidising_solids>("OxidisingSolids"),
       field<&R::organic_peroxides>("OrganicPeroxides"),
       field<&R::corrosive_to_metals>("CorrosiveToMetals"),
       field<&R::desensitized_explosives>("DesensitizedExplosives"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HazardIdentificationClassificationHealthEffectReproductiveToxicity::descriptor() {
  using R = HazardIdentificationClassificationHealthEffectReproductiveToxicity;
  // Only two keys, because this nested record has no AdditionalInfo entry.
  static const RecordDesc d{"HazardIdentificationClassificationHealthEffectReproductiveToxicity",
                            {field<&R::category>("Category"), field<&R::lactation>("Lactation")}};
  return d;
}

template <RecordNameLiteral Name>
const RecordDesc& HazardIdentificationSpecificTargetOrgan<Name>::descriptor() {
  using R = HazardIdentificationSpecificTargetOrgan;
  // Name.view() is copied into a std::string to become the record name, so the SE and RE
  // specializations report different names even though their three keys are the same.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::category>("Category"), field<&R::target_organ>("TargetOrgan"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// Explicit instantiations of the member defined above. Without them, other files calling
// descriptor() on these aliases would not link, and any new alias of the template needs a line
// like these.
template const RecordDesc& HazardIdentificationClassificationHealthEffectSpecificTargetOrganSE::descriptor();
template const RecordDesc& HazardIdentificationClassificationHealthEffectSpecificTargetOrganRE::descriptor();

const RecordDesc& HazardIdentificationClassificationHealthEffect::descriptor() {
  using R = HazardIdentificationClassificationHealthEffect;
  // ReproductiveToxicity binds a nested record, and SpecificTargetOrganSE and RE bind OneOrMany
  // members. Every other key here apart from AdditionalInfo binds a plain optional string.
  static const RecordDesc d{
      "HazardIdentificationClassificationHealthEffect",
      {field<&R::acute_toxicity_oral>("AcuteToxicityOral"),
       field<&R::acute_toxicity_dermal>("AcuteToxicityDermal"),
       field<&R::acute_toxicity_inhalation_gas>("AcuteToxicityInhalationGas"),
       field<&R::acute_toxicity_inhalation_vapour>("AcuteToxicityInhalationVapour"),
       field<&R::acute_toxicity_inhalation_dust_or_mist>("AcuteToxicityInhalationDustOrMist"),
       field<&R::skin_corrosion_irritation>("SkinCorrosionIrritation"),
       field<&R::eye_damage_or_irritation>("EyeDamageOrIrritation"),
       field<&R::respiratory_sensitisation>("RespiratorySensitisation"),
       field<&R::skin_sensitisation>("SkinSensitisation"),
       field<&R::germ_cell_mutagenicity>("GermCellMutagenicity"),
       field<&R::carcinogenicity>("Carcinogenicity"),
       field<&R::reproductive_toxicity>("ReproductiveToxicity"),
       field<&R::specific_target_organ_se>("SpecificTargetOrganSE"),
       field<&R::specific_target_organ_re>("SpecificTargetOrganRE"),
       field<&R::aspiration_hazard>("AspirationHazard"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HazardIdentificationClassificationEnvironmentalEffect::descriptor() {
  using R = HazardIdentificationClassificationEnvironmentalEffect;
  static const RecordDesc d{"HazardIdentificationClassificationEnvironmentalEffect",
                            {field<&R::aquatic_toxicity_acute>("AquaticToxicityAcute"),
                             field<&R::aquatic_toxicity_chronic>("AquaticToxicityChronic"),
                             field<&R::hazardous_ozone_layer>("HazardousOzoneLayer"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HazardIdentificationClassification::descriptor() {
  using R = HazardIdentificationClassification;
  // This table only links the three effect tables above and AdditionalInfo; it holds no hazard
  // class of its own.
  static const RecordDesc d{"HazardIdentificationClassification",
                            {field<&R::physicochemical_effect>("PhysicochemicalEffect"),
                             field<&R::health_effect>("HealthEffect"),
                             field<&R::environmental_effect>("EnvironmentalEffect"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HazardIdentificationHazardLabellingHazardStatement::descriptor() {
  using R = HazardIdentificationHazardLabellingHazardStatement;
  // The code is bound as an optional string and FullText as a LenientText member, under the same
  // FullText key that the precautionary and other-hazards tables use.
  static const RecordDesc d{"HazardIdentificationHazardLabellingHazardStatement",
                            {field<&R::hazard_statement_code>("HazardStatementCode"),
                             field<&R::full_text>("FullText")}};
  return d;
}

template <RecordNameLiteral Name>
const RecordDesc& HazardIdentificationPrecautionaryStatement<Name>::descriptor() {
  using R = HazardIdentificationPrecautionaryStatement;
  // Each list specialization gets its own table, and Name tells which of the four lists an entry
  // came from.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::precautionary_statement_code>("PrecautionaryStatementCode"),
                             field<&R::full_text>("FullText")}};
  return d;
}
// All four precautionary specializations must be instantiated here for calls from other files to
// link.
template const RecordDesc& HazardIdentificationHazardLabellingPrecautionaryStatementsPrevention::descriptor();
template const RecordDesc& HazardIdentificationHazardLabellingPrecautionaryStatementsResponse::descriptor();
template const RecordDesc& HazardIdentificationHazardLabellingPrecautionaryStatementsStorage::descriptor();
template const RecordDesc& HazardIdentificationHazardLabellingPrecautionaryStatementsDisposal::descriptor();

const RecordDesc& HazardIdentificationHazardLabellingPrecautionaryStatements::descriptor() {
  using R = HazardIdentificationHazardLabellingPrecautionaryStatements;
  // Each of the four list keys binds an optional vector of its own specialization, so entries in
  // different lists are described by different tables.
  static const RecordDesc d{"HazardIdentificationHazardLabellingPrecautionaryStatements",
                            {field<&R::prevention>("Prevention"), field<&R::response>("Response"),
                             field<&R::storage>("Storage"), field<&R::disposal>("Disposal"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HazardIdentificationHazardLabellingOtherHazardsInfo::descriptor() {
  using R = HazardIdentificationHazardLabellingOtherHazardsInfo;
  // FullText comes first here and binds a LenientText member, while the three effect keys bind
  // plain strings. These are distinct from the effect records under Classification.
  static const RecordDesc d{"HazardIdentificationHazardLabellingOtherHazardsInfo",
                            {field<&R::full_text>("FullText"),
                             field<&R::physicochemical_effect>("PhysicochemicalEffect"),
                             field<&R::health_effect>("HealthEffect"),
                             field<&R::environmental_effect>("EnvironmentalEffect"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HazardIdentificationHazardLabellingSignificantIndicatorsAndEmergencyOverview::descriptor() {
  using R = HazardIdentificationHazardLabellingSignificantIndicatorsAndEmergencyOverview;
  // Both indicator keys bind plain strings in a record of their own.
  static const RecordDesc d{"HazardIdentificationHazardLabellingSignificantIndicatorsAndEmergencyOverview",
                            {field<&R::significant_indicators>("SignificantIndicators"),
                             field<&R::emergency_overview>("EmergencyOverview"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HazardIdentificationHazardLabelling::descriptor() {
  using R = HazardIdentificationHazardLabelling;
  // HazardPictogram binds a list of strings, while HazardStatement binds a list of records and
  // PrecautionaryStatements binds a single nested record.
  static const RecordDesc d{
      "HazardIdentificationHazardLabelling",
      {field<&R::hazard_pictogram>("HazardPictogram"), field<&R::signal_word>("SignalWord"),
       field<&R::hazard_statement>("HazardStatement"),
       field<&R::precautionary_statements>("PrecautionaryStatements"),
       field<&R::other_hazards_info>("OtherHazardsInfo"),
       field<&R::significant_indicators_and_emergency_overview>("SignificantIndicatorsAndEmergencyOverview"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HazardIdentification::descriptor() {
  using R = HazardIdentification;
  // The section root links Classification and HazardLabelling to their tables above.
  static const RecordDesc d{"HazardIdentification",
                            {field<&R::classification>("Classification"),
                             field<&R::hazard_labelling>("HazardLabelling"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
