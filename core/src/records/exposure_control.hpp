#pragma once
// SDS section 8: exposure controls and personal protection. The occupational exposure
// limits per substance with their limit values, and the personal protective equipment.
// Besides the sheet writer, the compliance check for China reads the section as compact
// JSON text (write_exposure_control_json) and searches it for words.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "records/record_name.hpp"
#include "records/shared.hpp"
#include "records/substance_identifiers.hpp"

namespace trelvik {

// ---- occupational exposure limits ------------------------------------------------------

// The four limits of a limit value share one layout and differ only in their names. Their
// values are always a list, also where the limit itself is held singly.
template <RecordNameLiteral Name>
struct ExposureLimit {
  std::optional<std::string> item_name;                                        // "ItemName"
  std::optional<std::vector<NumericRangeWithUnitAndQualifier>> numeric_range;  // "NumericRangeWithUnitAndQualifier"
  std::optional<AdditionalInfo> additional_info;                               // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

using ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueLimit8H =
    ExposureLimit<"ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueLimit8H">;
using ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueLimitShortTerm =
    ExposureLimit<"ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueLimitShortTerm">;
using ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValuePeakLimitation =
    ExposureLimit<"ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValuePeakLimitation">;
using ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueOtherLimitation =
    ExposureLimit<"ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueOtherLimitation">;

struct ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValue {
  std::optional<ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueLimit8H>
      limit_8h;  // "Limit8H"
  std::optional<
      ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueLimitShortTerm>
      limit_short_term;  // "LimitShortTerm"
  std::optional<
      ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValuePeakLimitation>
      peak_limitation;  // "PeakLimitation"
  std::optional<std::vector<
      ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueOtherLimitation>>
      other_limitation;  // "OtherLimitation"
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimit {
  std::optional<std::string> limit_value_type;  // "LimitValueTypeWithCountryOrOrganisation"
  std::optional<ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValue>
      limit_value;                                // "LimitValue"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionOccupationalExposureLimitsBiologicalLimitValue {
  std::optional<std::string> item_name;      // "ItemName"
  std::optional<std::string> sampling_time;  // "SamplingTime"
  std::optional<std::string> sample;         // "Sample"
  std::optional<std::string> substance;      // "substance" (lower case in the exchange format)
  std::optional<std::vector<NumericRangeWithUnitAndQualifier>> numeric_range;  // "NumericRangeWithUnitAndQualifier"
  std::optional<AdditionalInfo> additional_info;                               // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// Unlike the concentration records of other sections, this one holds a list of values.
struct ExposureControlPersonalProtectionOccupationalExposureLimitsControlConcentration {
  std::optional<std::vector<NumericRangeWithUnitAndQualifier>> numeric_range;  // "NumericRangeWithUnitAndQualifier"
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionOccupationalExposureLimitsEnvironmentalExposurePrevention {
  std::optional<std::vector<NumericRangeWithUnitAndQualifier>> pnec;  // "PNEC"
  std::optional<AdditionalInfo> additional_info;                      // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// One exposure-limit entry per substance (or decomposition product).
struct ExposureControlPersonalProtectionOccupationalExposureLimits {
  std::optional<SubstanceIdentifiers> substance_identifiers;  // "SubstanceIdentifiers"
  std::optional<bool> decomposition_product;                  // "DecompositionProduct"
  std::optional<ExposureControlPersonalProtectionOccupationalExposureLimitsControlConcentration>
      control_concentration;  // "ControlConcentration"
  std::optional<std::vector<ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimit>>
      occupational_exposure_limit;  // "OccupationalExposureLimit"
  std::optional<std::vector<ExposureControlPersonalProtectionOccupationalExposureLimitsBiologicalLimitValue>>
      biological_limit_value;  // "BiologicalLimitValue"
  std::optional<ExposureControlPersonalProtectionOccupationalExposureLimitsEnvironmentalExposurePrevention>
      environmental_exposure_prevention;                              // "EnvironmentalExposurePrevention"
  std::optional<std::string> exposure_guidelines;                     // "ExposureGuidelines"
  std::optional<std::string> guideline_values_for_indoor_air;         // "GuidelineValuesForIndoorAirConcentration"
  std::optional<std::string> recommended_monitoring_procedure;        // "RecommendedMonitoringProcedure"
  std::optional<std::string> appropriate_technical_management;        // "AppropriateTechnicalManagement"
  std::optional<AdditionalInfo> additional_info;                      // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// ---- personal protective equipment ----------------------------------------------------

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtectionSuitableRespiratoryProtectionEquipment {
  std::optional<std::string> mask_type;              // "MaskType"
  std::optional<std::string> filter_apparatus_type;  // "FilterApparatusType"
  std::optional<std::string> standard;               // "Standard"
  std::optional<std::string> description;            // "Description"
  std::optional<std::string> manufacturer;           // "Manufacturer"
  std::optional<std::string> product_infomation;     // "ProductInfomation" (spelled so)
  std::optional<AdditionalInfo> additional_info;     // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtection {
  LenientText full_text;                                       // "FullText"
  std::optional<std::string> tasks_needing_respiratory_protection;  // "TasksNeedingRespiratoryProtection"
  std::optional<std::vector<
      ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtectionSuitableRespiratoryProtectionEquipment>>
      suitable_respiratory_protection_equipment;  // "SuitableRespiratoryProtectionEquipment"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The glove articles (hand protection) and the clothing articles (skin protection) share
// one layout, the clothing keeping the glove words in its keys; each has its own
// breakthrough-time record, again of one shared layout.
template <RecordNameLiteral Name>
struct ProtectiveArticleBreakthroughTime {
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;  // "NumericRangeWithUnitAndQualifier"
  std::optional<std::int64_t> permeation_chart;                   // "PermeationChart" (the model's one integer)
  static const RecordDesc& descriptor();
};

template <RecordNameLiteral Name, class BreakthroughTime>
struct ProtectiveArticle {
  std::optional<std::string> material;                                     // "Material"
  std::optional<NumericRangeWithUnitAndQualifier> thickness;               // "ThicknessOfGloveMaterial"
  std::optional<BreakthroughTime> breakthrough_time;                       // "GloveBreakthroughTime"
  std::optional<NumericRangeWithUnitAndQualifier> max_wear_duration;       // "MaxWearDurationPermanentContact"
  std::optional<std::string> standard;                                     // "Standard"
  std::optional<std::string> manufacturer;                                 // "Manufacturer"
  std::optional<std::string> product_infomation;                           // "ProductInfomation" (spelled so)
  static const RecordDesc& descriptor();
};

using ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticlesGloveBreakthroughTime =
    ProtectiveArticleBreakthroughTime<"ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticlesGloveBreakthroughTime">;
using ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticles =
    ProtectiveArticle<"ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticles",
                      ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticlesGloveBreakthroughTime>;
using ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticlesGloveBreakthroughTime =
    ProtectiveArticleBreakthroughTime<"ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticlesGloveBreakthroughTime">;
using ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticles =
    ProtectiveArticle<"ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticles",
                      ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticlesGloveBreakthroughTime>;

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtection {
  LenientText full_text;           // "FullText"
  std::optional<std::string> type;  // "Type"
  std::optional<std::vector<ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticles>>
      recommended_protective_glove_articles;                     // "RecommendedProtectiveGloveArticles"
  std::optional<std::vector<std::string>> unsuitable_materials;  // "UnsuitableMaterials"
  std::optional<AdditionalInfo> additional_info;                 // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtectionSuitableEyeProtection {
  std::optional<std::string> type;                // "Type"
  std::optional<std::string> standard;            // "Standard"
  std::optional<std::string> manufacturer;        // "Manufacturer"
  std::optional<std::string> product_infomation;  // "ProductInfomation" (spelled so)
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtection {
  LenientText full_text;  // "FullText"
  std::optional<ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtectionSuitableEyeProtection>
      suitable_eye_protection;                            // "SuitableEyeProtection"
  std::optional<std::string> unsuitable_eye_protection;  // "UnSuitableEyeProtection" (capital S)
  std::optional<AdditionalInfo> additional_info;         // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothing {
  std::optional<std::vector<
      ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticles>>
      recommended_protective_clothing_articles;  // "RecommendedProtectiveClothingArticles"
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtection {
  LenientText full_text;  // "FullText"
  std::optional<ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothing>
      suitable_protective_clothing;                               // "SuitableProtectiveClothing"
  std::optional<std::string> unsuitable_protective_clothing;      // "UnsuitableProtectiveClothing"
  std::optional<std::string> additional_skin_protection_measures;  // "AdditionalSkinProtectionMeasures"
  std::optional<AdditionalInfo> additional_info;                 // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentSpecialTreatmentNeeded {
  std::optional<std::string> thermal_hazards_protection;  // "ThermalHazardsProtection"
  std::optional<AdditionalInfo> additional_info;          // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// Has no AdditionalInfo of its own.
struct ExposureControlPersonalProtectionPersonalProtectionEquipment {
  std::optional<std::vector<ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtection>>
      respiratory_protection;  // "RespiratoryProtection"
  std::optional<std::vector<ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtection>>
      hand_protection;  // "HandProtection"
  std::optional<std::vector<ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtection>>
      eye_protection;  // "EyeProtection"
  std::optional<std::vector<ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtection>>
      skin_protection;  // "SkinProtection"
  std::optional<ExposureControlPersonalProtectionPersonalProtectionEquipmentSpecialTreatmentNeeded>
      special_treatment_needed;                                   // "SpecialTreatmentNeeded"
  std::optional<std::string> general_safety_and_health_measures;  // "GeneralSafetyAndHealthMeasures"
  std::optional<std::vector<std::string>> safety_signs;          // "SafetySigns"
  static const RecordDesc& descriptor();
};

// ---- the section ------------------------------------------------------------------------

struct ExposureControlPersonalProtection {
  std::optional<std::vector<ExposureControlPersonalProtectionOccupationalExposureLimits>>
      occupational_exposure_limits;                                    // "OccupationalExposureLimits"
  std::optional<std::vector<std::string>> appropriate_engineering_controls;  // "AppropriateEngineeringControls"
  std::optional<ExposureControlPersonalProtectionPersonalProtectionEquipment>
      personal_protection_equipment;                               // "PersonalProtectionEquipment"
  std::optional<std::vector<std::string>> special_instructions;  // "SpecialInstructions"
  std::optional<AdditionalInfo> additional_info;                 // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The section as the LLM-reply parser, the sheet writer and the compliance check see it.
inline std::optional<ExposureControlPersonalProtection> read_optional_exposure_control(TextReader& r) {
  return read_optional_record_from_text<ExposureControlPersonalProtection>(r);
}
inline Result<ExposureControlPersonalProtection, ReadError> exposure_control_from_value(Value v) {
  return record_from_value<ExposureControlPersonalProtection>(std::move(v));
}
inline Value write_exposure_control(const ExposureControlPersonalProtection& rec) {
  return write_record_to_value(rec);
}
// Appends the section as compact JSON text, members in declared order and non-ASCII text
// unescaped, so that a word search finds what any field says. Writing into memory cannot
// fail.
inline void write_exposure_control_json(const ExposureControlPersonalProtection& rec, std::string& out) {
  write_record_to_text(rec, out);
}

}  // namespace trelvik
