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
  std::optional<std::string> method;
  std::optional<std::string> test_guideline;
  std::optional<std::string> glp;                 // a text, not a flag
  std::optional<std::string> species;
  std::optional<std::string> gender;
  std::optional<std::string> test_duration;
  std::optional<std::string> exposure_time;
  std::optional<std::string> exposure_frequency;
  std::optional<double> dose_concentration;
  std::optional<std::string> unit;
  std::optional<std::string> result;
  std::optional<std::string> test_reference;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// ---- the shared shapes ----------------------------------------------------------------

// A result of the irritation, sensitisation, carcinogenicity and reproductive classes.
template <RecordNameLiteral Name>
struct ToxResult {
  std::optional<ToxicityTestInfo> test_info;
  std::optional<std::vector<std::string>> human_experience;
  std::optional<AdditionalInfo> additional_info;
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
  std::optional<std::string> category;
  std::optional<std::string> rationale;
  std::optional<std::vector<ResultRecord>> result;
  std::optional<AdditionalInfo> additional_info;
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
  std::optional<std::string> species;
  std::optional<ToxicityTestInfo> test_info;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationGermCellMutagenicity =
    ToxEndpoint<"ToxicologicalInformationGermCellMutagenicity", ToxicologicalInformationGermCellMutagenicityResult>;

struct ToxicologicalInformationAspirationHazardResult {
  std::optional<std::vector<std::string>> human_experience;
  std::optional<double> dynamic_viscosity;
  std::optional<std::string> unit;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationAspirationHazard =
    ToxEndpoint<"ToxicologicalInformationAspirationHazard", ToxicologicalInformationAspirationHazardResult>;

// ---- carcinogenicity ---------------------------------------------------------------------

struct ToxicologicalInformationCarcinogenicityEvaluationOrganization {
  std::optional<std::string> organization_name;
  std::optional<std::string> evaluation_results;
  // Before the notes here, not last: the positional form depends on it.
  std::optional<AdditionalInfo> additional_info;
  std::optional<std::string> explanatory_notes;
  static const RecordDesc& descriptor();
};

struct ToxicologicalInformationCarcinogenicity {
  std::optional<std::string> category;
  std::optional<std::string> rationale;
  std::optional<std::vector<ToxicologicalInformationCarcinogenicityEvaluationOrganization>>
      evaluation_organization;
  std::optional<std::vector<ToxicologicalInformationCarcinogenicityResult>> result;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// ---- reproductive toxicity -----------------------------------------------------------------

struct ToxicologicalInformationReproductiveToxicity {
  std::optional<std::string> category;
  std::optional<std::string> rationale;
  std::optional<std::string> reproductive_effects;
  std::optional<std::string> developmental_effects;
  std::optional<std::string> lactation;
  std::optional<std::vector<ToxicologicalInformationReproductiveToxicityResult>> result;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// ---- acute toxicity, per exposure route -----------------------------------------------------

struct ToxicologicalInformationAcuteToxicityExposureRouteResultAte {
  std::optional<std::string> ate_types;
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  static const RecordDesc& descriptor();
};

struct ToxicologicalInformationAcuteToxicityExposureRouteResult {
  std::optional<ToxicityTestInfo> test_info;
  std::optional<std::vector<ToxicologicalInformationAcuteToxicityExposureRouteResultAte>> ate;
  std::optional<std::vector<std::string>> human_experience;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct ToxicologicalInformationAcuteToxicityExposureRoute {
  std::optional<std::string> exposure_route_name;
  std::optional<std::string> category;
  std::optional<std::string> rationale;
  std::optional<std::vector<ToxicologicalInformationAcuteToxicityExposureRouteResult>> result;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct ToxicologicalInformationAcuteToxicity {
  std::optional<std::vector<ToxicologicalInformationAcuteToxicityExposureRoute>> exposure_route;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// ---- specific target organ toxicity: single (SE) and repeated (RE) exposure twins -----------

template <RecordNameLiteral Name>
struct ToxStotData {
  std::optional<double> dose_concentration;
  std::optional<std::string> unit;
  std::optional<std::string> organ_affected;
  LenientText full_text;
  std::optional<std::string> result_evaluation;
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationSpecificTargetOrganSEResultSTOTData =
    ToxStotData<"ToxicologicalInformationSpecificTargetOrganSEResultSTOTData">;
using ToxicologicalInformationSpecificTargetOrganREResultSTOTData =
    ToxStotData<"ToxicologicalInformationSpecificTargetOrganREResultSTOTData">;

template <RecordNameLiteral Name, class Data>
struct ToxStotResult {
  std::optional<ToxicityTestInfo> test_info;
  std::optional<std::vector<Data>> stot_data;
  std::optional<AdditionalInfo> additional_info;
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
  std::optional<std::string> category;
  std::optional<std::vector<std::string>> target_organ;
  std::optional<std::string> rationale;
  std::optional<std::vector<ResultRecord>> result;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using ToxicologicalInformationSpecificTargetOrganSE =
    ToxStotClass<"ToxicologicalInformationSpecificTargetOrganSE", ToxicologicalInformationSpecificTargetOrganSEResult>;
using ToxicologicalInformationSpecificTargetOrganRE =
    ToxStotClass<"ToxicologicalInformationSpecificTargetOrganRE", ToxicologicalInformationSpecificTargetOrganREResult>;

// ---- the entry ---------------------------------------------------------------------------

struct ToxicologicalInformation {
  std::optional<std::string> composition_type;
  std::optional<SubstanceIdentifiers> substance_identifiers;
  std::optional<ToxicologicalInformationAcuteToxicity> acute_toxicity;
  std::optional<ToxicologicalInformationSkinCorrosionIrritation> skin_corrosion;
  std::optional<ToxicologicalInformationEyeDamageOrIrritation> eye_damage;
  std::optional<ToxicologicalInformationRespiratorySensitisation>
      respiratory_sensitisation;
  std::optional<ToxicologicalInformationSkinSensitisation> skin_sensitisation;
  std::optional<ToxicologicalInformationGermCellMutagenicity> germ_cell_mutagenicity;
  std::optional<ToxicologicalInformationCarcinogenicity> carcinogenicity;
  std::optional<ToxicologicalInformationReproductiveToxicity> reproductive_toxicity;
  // One record each, never a list: an array here is the record's positional form.
  std::optional<ToxicologicalInformationSpecificTargetOrganSE> stot_se;
  std::optional<ToxicologicalInformationSpecificTargetOrganRE> stot_re;
  std::optional<ToxicologicalInformationAspirationHazard> aspiration_hazard;
  std::optional<std::string>
      additional_toxicological_information;
  static const RecordDesc& descriptor();
};

// The section's list from an LLM reply (the value is used up). The caller wraps a single
// entry object into an array first; anything but an array, null included, fails.
Result<std::vector<ToxicologicalInformation>, ReadError> read_toxicological_information_list_from_value(Value v);

}  // namespace trelvik
