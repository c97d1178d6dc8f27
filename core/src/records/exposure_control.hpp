/*
 * Declares the records of section 8 as plain structs whose members are almost all std::optional,
 * so a field left out stays empty rather than taking a default value. The free texts are the
 * exception: they are LenientText members, which are always present. Records nest from the section
 * down: a list of per-substance limit entries, each holding its limit values and biological
 * values, sits beside the protective equipment, which is split by body part. Each record has a
 * static descriptor() that, as the other sections' definitions show, pairs each member with its
 * key in declared order. Two templates keyed by a name literal let several records share one
 * layout while staying distinct types.
 */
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
  // Because Name is a template argument, each of the four aliases below is a separate type with
  // its own descriptor(), though all share these three members. A limit with no numeric_range
  // holds nullopt, which is a different state from a present but empty list.
  std::optional<std::string> item_name;
  std::optional<std::vector<NumericRangeWithUnitAndQualifier>> numeric_range;
  std::optional<AdditionalInfo> additional_info;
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
  // The 8-hour, short-term and peak limits are each held at most once, while other_limitation is a
  // list. One limit value can therefore carry any number of further limitations, but only one of
  // each named kind.
  std::optional<ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueLimit8H>
      limit_8h;
  std::optional<
      ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueLimitShortTerm>
      limit_short_term;
  std::optional<
      ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValuePeakLimitation>
      peak_limitation;
  std::optional<std::vector<
      ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValueOtherLimitation>>
      other_limitation;
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimit {
  // limit_value_type is a free text kept beside limit_value rather than inside it, so the kind of
  // a limit and its numbers can each be absent on their own.
  std::optional<std::string> limit_value_type;
  std::optional<ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimitLimitValue>
      limit_value;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionOccupationalExposureLimitsBiologicalLimitValue {
  // A biological limit describes its own sampling: when it is taken, from what sample and which
  // substance is measured, each as free text. Its numbers are again a list of ranges.
  std::optional<std::string> item_name;
  std::optional<std::string> sampling_time;
  std::optional<std::string> sample;
  std::optional<std::string> substance;      // lower case in the exchange format
  std::optional<std::vector<NumericRangeWithUnitAndQualifier>> numeric_range;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// Unlike the concentration records of other sections, this one holds a list of values.
struct ExposureControlPersonalProtectionOccupationalExposureLimitsControlConcentration {
  std::optional<std::vector<NumericRangeWithUnitAndQualifier>> numeric_range;
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionOccupationalExposureLimitsEnvironmentalExposurePrevention {
  // pnec is a list of ranges like the limit values, so one entry may give several values, each
  // with its own unit and qualifier.
  std::optional<std::vector<NumericRangeWithUnitAndQualifier>> pnec;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// One exposure-limit entry per substance (or decomposition product).
struct ExposureControlPersonalProtectionOccupationalExposureLimits {
  // substance_identifiers is optional like everything else here, so an entry can state limits
  // without naming its substance. decomposition_product has three states: unset, true and false.
  // Unset is a state of its own, separate from false.
  std::optional<SubstanceIdentifiers> substance_identifiers;
  std::optional<bool> decomposition_product;
  std::optional<ExposureControlPersonalProtectionOccupationalExposureLimitsControlConcentration>
      control_concentration;
  std::optional<std::vector<ExposureControlPersonalProtectionOccupationalExposureLimitsOccupationalExposureLimit>>
      occupational_exposure_limit;
  std::optional<std::vector<ExposureControlPersonalProtectionOccupationalExposureLimitsBiologicalLimitValue>>
      biological_limit_value;
  std::optional<ExposureControlPersonalProtectionOccupationalExposureLimitsEnvironmentalExposurePrevention>
      environmental_exposure_prevention;
  // These four guidance fields are single free texts, unlike appropriate_engineering_controls on
  // the section, which is a list.
  std::optional<std::string> exposure_guidelines;
  std::optional<std::string> guideline_values_for_indoor_air;
  std::optional<std::string> recommended_monitoring_procedure;
  std::optional<std::string> appropriate_technical_management;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// ---- personal protective equipment ----------------------------------------------------

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtectionSuitableRespiratoryProtectionEquipment {
  // Every member is an optional text, so a listed piece of equipment may give only its standard,
  // for example, and nothing else.
  std::optional<std::string> mask_type;
  std::optional<std::string> filter_apparatus_type;
  std::optional<std::string> standard;
  std::optional<std::string> description;
  std::optional<std::string> manufacturer;
  std::optional<std::string> product_infomation;     // spelled so
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtection {
  // full_text is not wrapped in optional, so every respiratory entry has one. The structured list
  // of suitable equipment sits beside it rather than replacing it.
  LenientText full_text;
  std::optional<std::string> tasks_needing_respiratory_protection;
  std::optional<std::vector<
      ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtectionSuitableRespiratoryProtectionEquipment>>
      suitable_respiratory_protection_equipment;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// The glove articles (hand protection) and the clothing articles (skin protection) share
// one layout, the clothing keeping the glove words in its keys; each has its own
// breakthrough-time record, again of one shared layout.
template <RecordNameLiteral Name>
struct ProtectiveArticleBreakthroughTime {
  // numeric_range is single here, unlike in the limit values, so a breakthrough time holds exactly
  // one range. permeation_chart is a signed 64-bit integer.
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  std::optional<std::int64_t> permeation_chart;                   // the model's one integer
  static const RecordDesc& descriptor();
};

// BreakthroughTime is passed in rather than derived from Name. This lets the glove and clothing
// articles nest different breakthrough record types while sharing every other member. thickness
// and max_wear_duration are single ranges, each carrying its own unit.
template <RecordNameLiteral Name, class BreakthroughTime>
struct ProtectiveArticle {
  std::optional<std::string> material;
  std::optional<NumericRangeWithUnitAndQualifier> thickness;
  std::optional<BreakthroughTime> breakthrough_time;
  std::optional<NumericRangeWithUnitAndQualifier> max_wear_duration;
  std::optional<std::string> standard;
  std::optional<std::string> manufacturer;
  std::optional<std::string> product_infomation;                           // spelled so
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
  // type is one text per hand-protection entry. unsuitable_materials is a list of plain texts and
  // the recommended articles are a list of records, so one entry can name many gloves.
  LenientText full_text;
  std::optional<std::string> type;
  std::optional<std::vector<ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtectionRecommendedProtectiveGloveArticles>>
      recommended_protective_glove_articles;
  std::optional<std::vector<std::string>> unsuitable_materials;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtectionSuitableEyeProtection {
  std::optional<std::string> type;
  std::optional<std::string> standard;
  std::optional<std::string> manufacturer;
  std::optional<std::string> product_infomation;  // spelled so
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtection {
  LenientText full_text;
  // Eye protection holds its suitable equipment as a single record, where respiratory protection
  // keeps a list, and it holds its unsuitable equipment as one text rather than a list.
  std::optional<ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtectionSuitableEyeProtection>
      suitable_eye_protection;
  std::optional<std::string> unsuitable_eye_protection;  // capital S
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothing {
  // The clothing articles sit one level lower than the glove articles, inside this wrapper that
  // holds nothing but the list. Reaching them takes two optional checks: first
  // suitable_protective_clothing, then this list.
  std::optional<std::vector<
      ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothingRecommendedProtectiveClothingArticles>>
      recommended_protective_clothing_articles;
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtection {
  LenientText full_text;
  std::optional<ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtectionSuitableProtectiveClothing>
      suitable_protective_clothing;
  std::optional<std::string> unsuitable_protective_clothing;
  std::optional<std::string> additional_skin_protection_measures;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct ExposureControlPersonalProtectionPersonalProtectionEquipmentSpecialTreatmentNeeded {
  std::optional<std::string> thermal_hazards_protection;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// Has no AdditionalInfo of its own.
struct ExposureControlPersonalProtectionPersonalProtectionEquipment {
  // Each of the four body-part protections is a list, so a sheet may give several entries per
  // part, each with its own full text. Special treatment is held once, and safety_signs is a list
  // of plain texts.
  std::optional<std::vector<ExposureControlPersonalProtectionPersonalProtectionEquipmentRespiratoryProtection>>
      respiratory_protection;
  std::optional<std::vector<ExposureControlPersonalProtectionPersonalProtectionEquipmentHandProtection>>
      hand_protection;
  std::optional<std::vector<ExposureControlPersonalProtectionPersonalProtectionEquipmentEyeProtection>>
      eye_protection;
  std::optional<std::vector<ExposureControlPersonalProtectionPersonalProtectionEquipmentSkinProtection>>
      skin_protection;
  std::optional<ExposureControlPersonalProtectionPersonalProtectionEquipmentSpecialTreatmentNeeded>
      special_treatment_needed;
  std::optional<std::string> general_safety_and_health_measures;
  std::optional<std::vector<std::string>> safety_signs;
  static const RecordDesc& descriptor();
};

// ---- the section ------------------------------------------------------------------------

struct ExposureControlPersonalProtection {
  // The per-substance limits are a list, so one section can cover any number of substances and
  // decomposition products. Each entry carries its own flag for whether it is a decomposition
  // product.
  std::optional<std::vector<ExposureControlPersonalProtectionOccupationalExposureLimits>>
      occupational_exposure_limits;
  std::optional<std::vector<std::string>> appropriate_engineering_controls;
  std::optional<ExposureControlPersonalProtectionPersonalProtectionEquipment>
      personal_protection_equipment;
  std::optional<std::vector<std::string>> special_instructions;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// Appends the section as compact JSON text, members in declared order and non-ASCII text
// unescaped, so that a word search finds what any field says. Writing into memory cannot
// fail.
inline void write_exposure_control_json(const ExposureControlPersonalProtection& rec, std::string& out) {
  // rec is passed on by const reference with nothing added or removed. What the China check can
  // find is therefore exactly what write_record_to_text writes for this record.
  write_record_to_text(rec, out);
}

}  // namespace trelvik
