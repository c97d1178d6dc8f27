#pragma once
// SDS section 11: toxicological information, one entry per substance.
//
// Each entry holds one record per health hazard class. Several classes share a shape
// (category, rationale, results, further information) and several result records share
// theirs (test information, human experience, further information); records of one
// shape share a class template and differ only in the name their error texts carry.
// None of these fields is lenient: a single object where a list belongs, or a list where
// a text belongs, is an error, unlike the section 2 classification of the same names.
#include <optional>
#include <string>
#include <vector>

#include "records/engine.hpp"
#include "records/lenient.hpp"
#include "records/record_name.hpp"
#include "records/shared.hpp"
#include "records/substance_identifiers.hpp"

namespace trelvik {

// The test behind one toxicological result. The keys "TestGuidline" and
// "Dose/Concentration" are the exchange format's own spellings.
struct ToxicityTestInfo {
  std::optional<std::string> method;              // "Method"
  std::optional<std::string> test_guideline;      // "TestGuidline"
  std::optional<std::string> glp;                 // "GLP" (a text, not a flag)
  std::optional<std::string> species;             // "Species"
  std::optional<std::string> gender;              // "Gender"
  std::optional<std::string> test_duration;       // "TestDuration"
  std::optional<std::string> exposure_time;       // "ExposureTime"
  std::optional<std::string> exposure_frequency;  // "ExposureFrequency"
  std::optional<double> dose_concentration;       // "Dose/Concentration"
  std::optional<std::string> unit;                // "Unit"
  std::optional<std::string> result;              // "Result"
  std::optional<std::string> test_reference;      // "TestReference"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// ---- the shared shapes ----------------------------------------------------------------

// A result of the irritation, sensitisation, carcinogenicity and reproductive classes.
template <RecordNameLiteral Name>
struct ToxResult {
  std::optional<ToxicityTestInfo> test_info;                    // "toxicityTestInfo"
  std::optional<std::vector<std::string>> human_experience;     // "HumanExperience"
  std::optional<AdditionalInfo> additional_info;                // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationSkinCorrosionIrritationResult =
    ToxResult<"ToxicologicalInformationSkinCorrosionIrritationResult">;
using ToxicologicalInformationEyeDamageOrIrritationResult =
    ToxResult<"ToxicologicalInformationEyeDamageOrIrritationResult">;
using ToxicologicalInformationRespiratorySensitisationResult =
    ToxResult<"ToxicologicalInformationRespiratorySensitisationResult">;
using ToxicologicalInformationSkinSensitisationResult = ToxResult<"ToxicologicalInformationSkinSensitisationResult">;
using ToxicologicalInformationCarcinogenicityResult = ToxResult<"ToxicologicalInformationCarcinogenicityResult">;
using ToxicologicalInformationReproductiveToxicityResult =
    ToxResult<"ToxicologicalInformationReproductiveToxicityResult">;

// A hazard class given as category, rationale, results and further information.
template <RecordNameLiteral Name, class ResultRecord>
struct ToxEndpoint {
  std::optional<std::string> category;            // "Category"
  std::optional<std::string> rationale;           // "Rationale"
  std::optional<std::vector<ResultRecord>> result;      // "Result"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationSkinCorrosionIrritation =
    ToxEndpoint<"ToxicologicalInformationSkinCorrosionIrritation",
                ToxicologicalInformationSkinCorrosionIrritationResult>;
using ToxicologicalInformationEyeDamageOrIrritation =
    ToxEndpoint<"ToxicologicalInformationEyeDamageOrIrritation", ToxicologicalInformationEyeDamageOrIrritationResult>;
using ToxicologicalInformationRespiratorySensitisation =
    ToxEndpoint<"ToxicologicalInformationRespiratorySensitisation",
                ToxicologicalInformationRespiratorySensitisationResult>;
using ToxicologicalInformationSkinSensitisation =
    ToxEndpoint<"ToxicologicalInformationSkinSensitisation", ToxicologicalInformationSkinSensitisationResult>;

// ---- germ cell mutagenicity and aspiration hazard --------------------------------------

struct ToxicologicalInformationGermCellMutagenicityResult {
  std::optional<std::string> species;             // "Species"
  std::optional<ToxicityTestInfo> test_info;      // "toxicityTestInfo"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationGermCellMutagenicity =
    ToxEndpoint<"ToxicologicalInformationGermCellMutagenicity", ToxicologicalInformationGermCellMutagenicityResult>;

struct ToxicologicalInformationAspirationHazardResult {
  std::optional<std::vector<std::string>> human_experience;  // "HumanExperience"
  std::optional<double> dynamic_viscosity;                   // "DynamicViscosity"
  std::optional<std::string> unit;                           // "Unit"
  std::optional<AdditionalInfo> additional_info;             // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationAspirationHazard =
    ToxEndpoint<"ToxicologicalInformationAspirationHazard", ToxicologicalInformationAspirationHazardResult>;

// ---- carcinogenicity ---------------------------------------------------------------------

struct ToxicologicalInformationCarcinogenicityEvaluationOrganization {
  std::optional<std::string> organization_name;   // "OrganizationName"
  std::optional<std::string> evaluation_results;  // "EvaluationResults"
  // Before the notes here, not last: the positional form depends on it.
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  std::optional<std::string> explanatory_notes;   // "ExplanatoryNotes"
  static const RecordDesc& descriptor();
};

struct ToxicologicalInformationCarcinogenicity {
  std::optional<std::string> category;   // "Category"
  std::optional<std::string> rationale;  // "Rationale"
  std::optional<std::vector<ToxicologicalInformationCarcinogenicityEvaluationOrganization>>
      evaluation_organization;                                                      // "EvaluationOrganization"
  std::optional<std::vector<ToxicologicalInformationCarcinogenicityResult>> result;  // "Result"
  std::optional<AdditionalInfo> additional_info;                                    // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// ---- reproductive toxicity -----------------------------------------------------------------

struct ToxicologicalInformationReproductiveToxicity {
  std::optional<std::string> category;               // "Category"
  std::optional<std::string> rationale;              // "Rationale"
  std::optional<std::string> reproductive_effects;   // "ReproductiveEffects"
  std::optional<std::string> developmental_effects;  // "DevelopmentalEffects"
  std::optional<std::string> lactation;              // "Lactation"
  std::optional<std::vector<ToxicologicalInformationReproductiveToxicityResult>> result;  // "Result"
  std::optional<AdditionalInfo> additional_info;     // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// ---- acute toxicity, per exposure route -----------------------------------------------------

struct ToxicologicalInformationAcuteToxicityExposureRouteResultAte {
  std::optional<std::string> ate_types;                           // "AteTypes"
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;  // "NumericRangeWithUnitAndQualifier"
  static const RecordDesc& descriptor();
};

struct ToxicologicalInformationAcuteToxicityExposureRouteResult {
  std::optional<ToxicityTestInfo> test_info;                                                // "toxicityTestInfo"
  std::optional<std::vector<ToxicologicalInformationAcuteToxicityExposureRouteResultAte>> ate;  // "Ate"
  std::optional<std::vector<std::string>> human_experience;                                 // "HumanExperience"
  std::optional<AdditionalInfo> additional_info;                                            // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct ToxicologicalInformationAcuteToxicityExposureRoute {
  std::optional<std::string> exposure_route_name;  // "ExposureRouteName"
  std::optional<std::string> category;             // "Category"
  std::optional<std::string> rationale;            // "Rationale"
  std::optional<std::vector<ToxicologicalInformationAcuteToxicityExposureRouteResult>> result;  // "Result"
  std::optional<AdditionalInfo> additional_info;   // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct ToxicologicalInformationAcuteToxicity {
  std::optional<std::vector<ToxicologicalInformationAcuteToxicityExposureRoute>> exposure_route;  // "ExposureRoute"
  std::optional<AdditionalInfo> additional_info;                                                   // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// ---- specific target organ toxicity: single (SE) and repeated (RE) exposure twins -----------

template <RecordNameLiteral Name>
struct ToxStotData {
  std::optional<double> dose_concentration;      // "Dose/Concentration"
  std::optional<std::string> unit;               // "Unit"
  std::optional<std::string> organ_affected;     // "OrganAffected"
  LenientText full_text;                         // "FullText"
  std::optional<std::string> result_evaluation;  // "ResultEvaluation"
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationSpecificTargetOrganSEResultSTOTData =
    ToxStotData<"ToxicologicalInformationSpecificTargetOrganSEResultSTOTData">;
using ToxicologicalInformationSpecificTargetOrganREResultSTOTData =
    ToxStotData<"ToxicologicalInformationSpecificTargetOrganREResultSTOTData">;

template <RecordNameLiteral Name, class Data>
struct ToxStotResult {
  std::optional<ToxicityTestInfo> test_info;      // "toxicityTestInfo"
  std::optional<std::vector<Data>> stot_data;     // "STOTData"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationSpecificTargetOrganSEResult =
    ToxStotResult<"ToxicologicalInformationSpecificTargetOrganSEResult",
                  ToxicologicalInformationSpecificTargetOrganSEResultSTOTData>;
using ToxicologicalInformationSpecificTargetOrganREResult =
    ToxStotResult<"ToxicologicalInformationSpecificTargetOrganREResult",
                  ToxicologicalInformationSpecificTargetOrganREResultSTOTData>;

template <RecordNameLiteral Name, class ResultRecord>
struct ToxStotClass {
  std::optional<std::string> category;                   // "Category"
  std::optional<std::vector<std::string>> target_organ;  // "TargetOrgan"
  std::optional<std::string> rationale;                  // "Rationale"
  std::optional<std::vector<ResultRecord>> result;             // "Result"
  std::optional<AdditionalInfo> additional_info;         // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationSpecificTargetOrganSE =
    ToxStotClass<"ToxicologicalInformationSpecificTargetOrganSE", ToxicologicalInformationSpecificTargetOrganSEResult>;
using ToxicologicalInformationSpecificTargetOrganRE =
    ToxStotClass<"ToxicologicalInformationSpecificTargetOrganRE", ToxicologicalInformationSpecificTargetOrganREResult>;

// ---- the entry ---------------------------------------------------------------------------

struct ToxicologicalInformation {
  std::optional<std::string> composition_type;                                          // "CompositionType"
  std::optional<SubstanceIdentifiers> substance_identifiers;                            // "SubstanceIdentifiers"
  std::optional<ToxicologicalInformationAcuteToxicity> acute_toxicity;                  // "AcuteToxicity"
  std::optional<ToxicologicalInformationSkinCorrosionIrritation> skin_corrosion;        // "SkinCorrosionIrritation"
  std::optional<ToxicologicalInformationEyeDamageOrIrritation> eye_damage;              // "EyeDamageOrIrritation"
  std::optional<ToxicologicalInformationRespiratorySensitisation>
      respiratory_sensitisation;  // "RespiratorySensitisation"
  std::optional<ToxicologicalInformationSkinSensitisation> skin_sensitisation;          // "SkinSensitisation"
  std::optional<ToxicologicalInformationGermCellMutagenicity> germ_cell_mutagenicity;   // "GermCellMutagenicity"
  std::optional<ToxicologicalInformationCarcinogenicity> carcinogenicity;               // "Carcinogenicity"
  std::optional<ToxicologicalInformationReproductiveToxicity> reproductive_toxicity;    // "ReproductiveToxicity"
  // One record each, never a list: an array here is the record's positional form.
  std::optional<ToxicologicalInformationSpecificTargetOrganSE> stot_se;                 // "SpecificTargetOrganSE"
  std::optional<ToxicologicalInformationSpecificTargetOrganRE> stot_re;                 // "SpecificTargetOrganRE"
  std::optional<ToxicologicalInformationAspirationHazard> aspiration_hazard;            // "AspirationHazard"
  std::optional<std::string>
      additional_toxicological_information;  // "AdditionalToxicologicalInformation"
  static const RecordDesc& descriptor();
};

// The section's list from an LLM reply (the value is used up). The caller wraps a single
// entry object into an array first; anything but an array, null included, fails.
Result<std::vector<ToxicologicalInformation>, ReadError> read_toxicological_information_list_from_value(Value v);

}  // namespace trelvik
