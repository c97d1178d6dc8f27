/*
 * Defines the descriptors for the exposure control and personal protection records. Each
 * descriptor gives every field its JSON key, in the order that the positional form reads and that
 * the text writer emits. Each descriptor is a function-local static, built on the first call and
 * then shared by every read and write of that record type. The templated records take their name
 * from the template argument and are explicitly instantiated here for each alias. The nesting runs
 * from the section record down through exposure limits and protective equipment to limit values
 * and protective articles.
 */
#include "records/exposure_control.hpp"

namespace trelvik {

// ---- occupational exposure limits ------------------------------------------------------

template <RecordNameLiteral Name>
const RecordDesc& ExposureLimit<Name>::descriptor() {
  using R = ExposureLimit;
  // The record name comes from the template argument. Each of the four limit aliases therefore
  // reports its own name in errors while sharing this one field list.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::item_name>("ItemName"),
                             field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// Explicit instantiations for the four limit aliases. Without them, code in other translation
// units that calls these descriptors would find no definition at link time.
template const RecordDesc& ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueLimit8H::descriptor();
template const RecordDesc& ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueLimitShortTerm::descriptor();
template const RecordDesc& ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValuePeakLimitation::descriptor();
template const RecordDesc& ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueOtherLimitation::descriptor();

// Four optional limit records. Their positional order is 8-hour, short-term, peak, then other.
const RecordDesc& ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValue::descriptor() {
  using R = ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValue;
  static const RecordDesc d{
      "ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValue",
      {field<&R::limit_8h>("Limit8H"), field<&R::limit_short_term>("LimitShortTerm"),
       field<&R::peak_limitation>("PeakLimitation"), field<&R::other_limitation>("OtherLimitation")}};
  return d;
}

// The key LimitValueTypeWithCountryOrOrganisation differs from the member name limit_value_type.
// Look up wire keys here, not in the struct.
const RecordDesc& ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimit::descriptor() {
  using R = ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimit;
  static const RecordDesc d{"ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimit",
                            {field<&R::limit_value_type>("LimitValueTypeWithCountryOrOrganisation"),
                             field<&R::limit_value>("LimitValue"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& ExposureControlPersonalProtectionOccupationalExposureLimitsBiologicalLimitValue::descriptor() {
  using R = ExposureControlPersonalProtectionOccupationalExposureLimitsBiologicalLimitValue;
  // The key "substance" is lower-case, unlike its siblings. match_key compares bytes exactly, so
  // input spelled "Substance" would be skipped as an unknown key.
  static const RecordDesc d{"ExposureControlPersonalProtectionOccupationalExposureLimitsBiologicalLimitValue",
                            {field<&R::item_name>("ItemName"), field<&R::sampling_time>("SamplingTime"),
                             field<&R::sample>("Sample"), field<&R::substance>("substance"),
                             field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& ExposureControlPersonalProtectionOccupationalExposureLimitsControlConcentration::descriptor() {
  using R = ExposureControlPersonalProtectionOccupationalExposureLimitsControlConcentration;
  // A record of one field, so its positional error reads "with 1 element".
  static const RecordDesc d{"ExposureControlPersonalProtectionOccupationalExposureLimitsControlConcentration",
                            {field<&R::numeric_range>("NumericRangeWithUnitAndQualifier")}};
  return d;
}

const RecordDesc&
ExposureControlPersonalProtectionOccupationalExposureLimitsEnvironmentalExposurePrevention::descriptor() {
  using R = ExposureControlPersonalProtectionOccupationalExposureLimitsEnvironmentalExposurePrevention;
  // The key PNEC is all capitals and must be matched that way.
  static const RecordDesc d{
      "ExposureControlPersonalProtectionOccupationalExposureLimitsEnvironmentalExposurePrevention",
      {field<&R::pnec>("PNEC"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& ExposureControlPersonalProtectionOccupationalExposureLimits::descriptor() {
  using R = ExposureControlPersonalProtectionOccupationalExposureLimits;
  // Eleven fields. In the positional form, an array that ends early fails at the first missing
  // field whose kind is not may_be_missing. Reordering this list changes which array slot fills
  // which field.
  static const RecordDesc d{
      "ExposureControlPersonalProtectionOccupationalExposureLimits",
      {field<&R::substance_identifiers>("SubstanceIdentifiers"),
       field<&R::decomposition_product>("DecompositionProduct"),
       field<&R::control_concentration>("ControlConcentration"),
       field<&R::occupational_exposure_limit>("OccupationalExposureLimit"),
       field<&R::biological_limit_value>("BiologicalLimitValue"),
       field<&R::environmental_exposure_prevention>("EnvironmentalExposurePrevention"),
       field<&R::exposure_guidelines>("ExposureGuidelines"),
       field<&R::guideline_values_for_indoor_air>("GuidelineValuesForIndoorAirConcentration"),
       field<&R::recommended_monitoring_procedure>("RecommendedMonitoringProcedure"),
       field<&R::appropriate_technical_management>("AppropriateTechnicalManagement"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// ---- personal protective equipment ----------------------------------------------------

const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtectionSuitableRespiratoryProtectionEquipment::descriptor() {
  using R =
      ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtectionSuitableRespiratoryProtectionEquipment;
  // Keys are matched byte for byte, so ProductInfomation, spelled as here, is the key input must
  // use to fill product_infomation. The same spelling recurs in the other equipment records below.
  static const RecordDesc d{
      "ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtectionSuitableRespiratoryProtectionEquipment",
      {field<&R::mask_type>("MaskType"), field<&R::filter_apparatus_type>("FilterApparatusType"),
       field<&R::standard>("Standard"), field<&R::description>("Description"),
       field<&R::manufacturer>("Manufacturer"), field<&R::product_infomation>("ProductInfomation"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtection::descriptor() {
  using R = ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtection;
  // FullText comes first, so in the positional form the free text is element 0, ahead of the tasks
  // and the equipment list.
  static const RecordDesc d{
      "ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtection",
      {field<&R::full_text>("FullText"),
       field<&R::tasks_needing_respiratory_protection>("TasksNeedingRespiratoryProtection"),
       field<&R::suitable_respiratory_protection_equipment>("SuitableRespiratoryProtectionEquipment"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

template <RecordNameLiteral Name>
const RecordDesc& ProtectiveArticleBreakthroughTime<Name>::descriptor() {
  using R = ProtectiveArticleBreakthroughTime;
  // The glove and protective-clothing breakthrough times share this two-field layout; only the
  // record name differs.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::permeation_chart>("PermeationChart")}};
  return d;
}
// One instantiation per breakthrough-time alias, for the same link-time reason as the limit
// records.
template const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticlesGloveBreakthroughTime::descriptor();
template const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticlesGloveBreakthroughTime::descriptor();

template <RecordNameLiteral Name, class BreakthroughTime>
const RecordDesc& ProtectiveArticle<Name, BreakthroughTime>::descriptor() {
  using R = ProtectiveArticle;
  // Both article aliases share this field list. The clothing articles therefore also use the keys
  // ThicknessOfGloveMaterial and GloveBreakthroughTime. The BreakthroughTime parameter gives each
  // alias its own breakthrough record type for the GloveBreakthroughTime field.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::material>("Material"), field<&R::thickness>("ThicknessOfGloveMaterial"),
                             field<&R::breakthrough_time>("GloveBreakthroughTime"),
                             field<&R::max_wear_duration>("MaxWearDurationPermanentContact"),
                             field<&R::standard>("Standard"), field<&R::manufacturer>("Manufacturer"),
                             field<&R::product_infomation>("ProductInfomation")}};
  return d;
}
// Instantiates the glove and clothing article descriptors, each paired with its matching
// breakthrough-time record.
template const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticles::descriptor();
template const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticles::descriptor();

const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtection::descriptor() {
  using R = ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtection;
  // Type sits between FullText and the article list. That order fixes the positional slots:
  // FullText 0, Type 1, articles 2.
  static const RecordDesc d{
      "ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtection",
      {field<&R::full_text>("FullText"), field<&R::type>("Type"),
       field<&R::recommended_protective_glove_articles>("RecommendedProtectiveGloveArticles"),
       field<&R::unsuitable_materials>("UnsuitableMaterials"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc&
ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtectionSuitableEyeProtection::descriptor() {
  using R = ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtectionSuitableEyeProtection;
  static const RecordDesc d{
      "ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtectionSuitableEyeProtection",
      {field<&R::type>("Type"), field<&R::standard>("Standard"), field<&R::manufacturer>("Manufacturer"),
       field<&R::product_infomation>("ProductInfomation"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtection::descriptor() {
  using R = ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtection;
  // The key UnSuitableEyeProtection has a capital S, while the skin record below uses
  // UnsuitableProtectiveClothing. Each must be matched exactly as written.
  static const RecordDesc d{"ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtection",
                            {field<&R::full_text>("FullText"),
                             field<&R::suitable_eye_protection>("SuitableEyeProtection"),
                             field<&R::unsuitable_eye_protection>("UnSuitableEyeProtection"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc&
ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothing::descriptor() {
  using R = ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothing;
  // Single-field record, so its positional error also reads "with 1 element".
  static const RecordDesc d{
      "ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothing",
      {field<&R::recommended_protective_clothing_articles>("RecommendedProtectiveClothingArticles")}};
  return d;
}

const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtection::descriptor() {
  using R = ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtection;
  static const RecordDesc d{
      "ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtection",
      {field<&R::full_text>("FullText"), field<&R::suitable_protective_clothing>("SuitableProtectiveClothing"),
       field<&R::unsuitable_protective_clothing>("UnsuitableProtectiveClothing"),
       field<&R::additional_skin_protection_measures>("AdditionalSkinProtectionMeasures"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipmentSpecialTreatmentNeeded::descriptor() {
  using R = ExposureControlPersonalProtectionPersonalProtectionEquipmentSpecialTreatmentNeeded;
  static const RecordDesc d{"ExposureControlPersonalProtectionPersonalProtectionEquipmentSpecialTreatmentNeeded",
                            {field<&R::thermal_hazards_protection>("ThermalHazardsProtection"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& ExposureControlPersonalProtectionPersonalProtectionEquipment::descriptor() {
  using R = ExposureControlPersonalProtectionPersonalProtectionEquipment;
  // Seven fields and no AdditionalInfo key. An AdditionalInfo member in input is read past as
  // unknown.
  static const RecordDesc d{
      "ExposureControlPersonalProtectionPersonalProtectionEquipment",
      {field<&R::respiratory_protection>("RespiratoryProtection"), field<&R::hand_protection>("HandProtection"),
       field<&R::eye_protection>("EyeProtection"), field<&R::skin_protection>("SkinProtection"),
       field<&R::special_treatment_needed>("SpecialTreatmentNeeded"),
       field<&R::general_safety_and_health_measures>("GeneralSafetyAndHealthMeasures"),
       field<&R::safety_signs>("SafetySigns")}};
  return d;
}

// ---- the section ------------------------------------------------------------------------

const RecordDesc& ExposureControlPersonalProtection::descriptor() {
  using R = ExposureControlPersonalProtection;
  // Top record of the section. Its keys are the ones expected directly under the section's object.
  static const RecordDesc d{"ExposureControlPersonalProtection",
                            {field<&R::occupational_exposure_limits>("OccupationalExposureLimits"),
                             field<&R::appropriate_engineering_controls>("AppropriateEngineeringControls"),
                             field<&R::personal_protection_equipment>("PersonalProtectionEquipment"),
                             field<&R::special_instructions>("SpecialInstructions"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
