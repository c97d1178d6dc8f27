/*
 * Builds the field tables for the toxicology section. Each descriptor() returns a RecordDesc that
 * names one record type and lists its members in order, each tied to the JSON key it is read from
 * and written under. Shapes that recur under several names are class templates taking a name
 * literal, and their descriptors are explicitly instantiated here for each named type. Tables for
 * inner records come first and the section record ToxicologicalInformation comes last. The list
 * reader at the end turns a generic value into a vector of section records and reports failure as
 * a Result.
 */
#include "records/toxicological.hpp"

namespace trelvik {

// Thirteen fields, each matched by its exact key, so keys such as "TestGuidline" and
// "Dose/Concentration" must stay as written to match incoming data.
const RecordDesc& ToxicityTestInfo::descriptor() {
  using R = ToxicityTestInfo;
  // A function-local static is initialised once, on the first call, and C++ makes that
  // initialisation thread-safe. Every later call returns the same table, so the returned reference
  // stays valid for the rest of the program.
  static const RecordDesc d{"ToxicityTestInfo",
                            {field<&R::method>("Method"), field<&R::test_guideline>("TestGuidline"),
                             field<&R::glp>("GLP"), field<&R::species>("Species"), field<&R::gender>("Gender"),
                             field<&R::test_duration>("TestDuration"), field<&R::exposure_time>("ExposureTime"),
                             field<&R::exposure_frequency>("ExposureFrequency"),
                             field<&R::dose_concentration>("Dose/Concentration"), field<&R::unit>("Unit"),
                             field<&R::result>("Result"), field<&R::test_reference>("TestReference"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// ---- the shared shapes ----------------------------------------------------------------

template <RecordNameLiteral Name>
const RecordDesc& ToxResult<Name>::descriptor() {
  using R = ToxResult;
  // Name is a template argument, so each instantiation builds its own table under its own record
  // name while sharing one three-field layout: test info, human experience and additional info.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::test_info>("toxicityTestInfo"),
                             field<&R::human_experience>("HumanExperience"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// The template member is defined only in this file, so these explicit instantiations create the
// descriptor() that other files link against. A further named type of this shape needs its own
// line here, or its descriptor() stays undefined at link time.
template const RecordDesc& ToxicologicalInformationSkinCorrosionIrritationResult::descriptor();
template const RecordDesc& ToxicologicalInformationEyeDamageOrIrritationResult::descriptor();
template const RecordDesc& ToxicologicalInformationRespiratorySensitisationResult::descriptor();
template const RecordDesc& ToxicologicalInformationSkinSensitisationResult::descriptor();
template const RecordDesc& ToxicologicalInformationCarcinogenicityResult::descriptor();
template const RecordDesc& ToxicologicalInformationReproductiveToxicityResult::descriptor();

// Unlike the shared result shape, this table starts with Species before toxicityTestInfo, and it
// has no HumanExperience.
const RecordDesc& ToxicologicalInformationGermCellMutagenicityResult::descriptor() {
  using R = ToxicologicalInformationGermCellMutagenicityResult;
  static const RecordDesc d{"ToxicologicalInformationGermCellMutagenicityResult",
                            {field<&R::species>("Species"), field<&R::test_info>("toxicityTestInfo"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// Aspiration hazard results carry no test info; a viscosity and its unit sit between human
// experience and additional info.
const RecordDesc& ToxicologicalInformationAspirationHazardResult::descriptor() {
  using R = ToxicologicalInformationAspirationHazardResult;
  static const RecordDesc d{"ToxicologicalInformationAspirationHazardResult",
                            {field<&R::human_experience>("HumanExperience"),
                             field<&R::dynamic_viscosity>("DynamicViscosity"), field<&R::unit>("Unit"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// Endpoint shape with category, rationale, a result of type ResultRecord, and additional info; it
// is instantiated below for six endpoint types.
template <RecordNameLiteral Name, class ResultRecord>
const RecordDesc& ToxEndpoint<Name, ResultRecord>::descriptor() {
  using R = ToxEndpoint;
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::category>("Category"), field<&R::rationale>("Rationale"),
                             field<&R::result>("Result"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// Carcinogenicity and reproductive toxicity are not among these six; they have their own tables
// below with extra fields.
template const RecordDesc& ToxicologicalInformationSkinCorrosionIrritation::descriptor();
template const RecordDesc& ToxicologicalInformationEyeDamageOrIrritation::descriptor();
template const RecordDesc& ToxicologicalInformationRespiratorySensitisation::descriptor();
template const RecordDesc& ToxicologicalInformationSkinSensitisation::descriptor();
template const RecordDesc& ToxicologicalInformationGermCellMutagenicity::descriptor();
template const RecordDesc& ToxicologicalInformationAspirationHazard::descriptor();

// ---- carcinogenicity ---------------------------------------------------------------------

const RecordDesc& ToxicologicalInformationCarcinogenicityEvaluationOrganization::descriptor() {
  using R = ToxicologicalInformationCarcinogenicityEvaluationOrganization;
  // An organization entry lists its name, then its evaluation results, with ExplanatoryNotes
  // placed after AdditionalInfo.
  static const RecordDesc d{"ToxicologicalInformationCarcinogenicityEvaluationOrganization",
                            {field<&R::organization_name>("OrganizationName"),
                             field<&R::evaluation_results>("EvaluationResults"),
                             field<&R::additional_info>("AdditionalInfo"),
                             field<&R::explanatory_notes>("ExplanatoryNotes")}};
  return d;
}

const RecordDesc& ToxicologicalInformationCarcinogenicity::descriptor() {
  using R = ToxicologicalInformationCarcinogenicity;
  // Same members as the endpoint shape, with EvaluationOrganization inserted between Rationale and
  // Result.
  static const RecordDesc d{"ToxicologicalInformationCarcinogenicity",
                            {field<&R::category>("Category"), field<&R::rationale>("Rationale"),
                             field<&R::evaluation_organization>("EvaluationOrganization"),
                             field<&R::result>("Result"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// ---- reproductive toxicity -----------------------------------------------------------------

const RecordDesc& ToxicologicalInformationReproductiveToxicity::descriptor() {
  using R = ToxicologicalInformationReproductiveToxicity;
  // The endpoint shape plus three effect fields (reproductive, developmental, lactation) placed
  // between Rationale and Result.
  static const RecordDesc d{"ToxicologicalInformationReproductiveToxicity",
                            {field<&R::category>("Category"), field<&R::rationale>("Rationale"),
                             field<&R::reproductive_effects>("ReproductiveEffects"),
                             field<&R::developmental_effects>("DevelopmentalEffects"),
                             field<&R::lactation>("Lactation"), field<&R::result>("Result"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// ---- acute toxicity ------------------------------------------------------------------------

const RecordDesc& ToxicologicalInformationAcuteToxicityExposureRouteResultAte::descriptor() {
  using R = ToxicologicalInformationAcuteToxicityExposureRouteResultAte;
  static const RecordDesc d{"ToxicologicalInformationAcuteToxicityExposureRouteResultAte",
                            {field<&R::ate_types>("AteTypes"),
                             field<&R::numeric_range>("NumericRangeWithUnitAndQualifier")}};
  return d;
}

const RecordDesc& ToxicologicalInformationAcuteToxicityExposureRouteResult::descriptor() {
  using R = ToxicologicalInformationAcuteToxicityExposureRouteResult;
  // Acute results put an Ate entry right after the test info, ahead of human experience.
  static const RecordDesc d{"ToxicologicalInformationAcuteToxicityExposureRouteResult",
                            {field<&R::test_info>("toxicityTestInfo"), field<&R::ate>("Ate"),
                             field<&R::human_experience>("HumanExperience"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& ToxicologicalInformationAcuteToxicityExposureRoute::descriptor() {
  using R = ToxicologicalInformationAcuteToxicityExposureRoute;
  // Each route entry names its route first, then carries its own category, rationale and result.
  static const RecordDesc d{"ToxicologicalInformationAcuteToxicityExposureRoute",
                            {field<&R::exposure_route_name>("ExposureRouteName"), field<&R::category>("Category"),
                             field<&R::rationale>("Rationale"), field<&R::result>("Result"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& ToxicologicalInformationAcuteToxicity::descriptor() {
  using R = ToxicologicalInformationAcuteToxicity;
  // Acute toxicity holds only its exposure routes and additional info; category and result live in
  // each route entry.
  static const RecordDesc d{"ToxicologicalInformationAcuteToxicity",
                            {field<&R::exposure_route>("ExposureRoute"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// ---- specific target organ toxicity ----------------------------------------------------------

template <RecordNameLiteral Name>
const RecordDesc& ToxStotData<Name>::descriptor() {
  using R = ToxStotData;
  // STOT data shape, instantiated twice below, for single and repeated exposure; Name gives each
  // its own record name.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::dose_concentration>("Dose/Concentration"), field<&R::unit>("Unit"),
                             field<&R::organ_affected>("OrganAffected"), field<&R::full_text>("FullText"),
                             field<&R::result_evaluation>("ResultEvaluation")}};
  return d;
}
template const RecordDesc& ToxicologicalInformationSpecificTargetOrganSEResultSTOTData::descriptor();
template const RecordDesc& ToxicologicalInformationSpecificTargetOrganREResultSTOTData::descriptor();

template <RecordNameLiteral Name, class Data>
const RecordDesc& ToxStotResult<Name, Data>::descriptor() {
  using R = ToxStotResult;
  // Data is the record type read under the STOTData key, so each instantiation nests its own data
  // record.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::test_info>("toxicityTestInfo"), field<&R::stot_data>("STOTData"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
template const RecordDesc& ToxicologicalInformationSpecificTargetOrganSEResult::descriptor();
template const RecordDesc& ToxicologicalInformationSpecificTargetOrganREResult::descriptor();

template <RecordNameLiteral Name, class ResultRecord>
const RecordDesc& ToxStotClass<Name, ResultRecord>::descriptor() {
  using R = ToxStotClass;
  // Class shape that places TargetOrgan between Category and Rationale, which the generic endpoint
  // shape lacks.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::category>("Category"), field<&R::target_organ>("TargetOrgan"),
                             field<&R::rationale>("Rationale"), field<&R::result>("Result"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
template const RecordDesc& ToxicologicalInformationSpecificTargetOrganSE::descriptor();
template const RecordDesc& ToxicologicalInformationSpecificTargetOrganRE::descriptor();

// ---- the entry ---------------------------------------------------------------------------

const RecordDesc& ToxicologicalInformation::descriptor() {
  using R = ToxicologicalInformation;
  // Fourteen members in the listed order. Member names need not match keys, for example stot_se is
  // read under "SpecificTargetOrganSE" and skin_corrosion under "SkinCorrosionIrritation".
  static const RecordDesc d{"ToxicologicalInformation",
                            {
                                field<&R::composition_type>("CompositionType"),
                                field<&R::substance_identifiers>("SubstanceIdentifiers"),
                                field<&R::acute_toxicity>("AcuteToxicity"),
                                field<&R::skin_corrosion>("SkinCorrosionIrritation"),
                                field<&R::eye_damage>("EyeDamageOrIrritation"),
                                field<&R::respiratory_sensitisation>("RespiratorySensitisation"),
                                field<&R::skin_sensitisation>("SkinSensitisation"),
                                field<&R::germ_cell_mutagenicity>("GermCellMutagenicity"),
                                field<&R::carcinogenicity>("Carcinogenicity"),
                                field<&R::reproductive_toxicity>("ReproductiveToxicity"),
                                field<&R::stot_se>("SpecificTargetOrganSE"),
                                field<&R::stot_re>("SpecificTargetOrganRE"),
                                field<&R::aspiration_hazard>("AspirationHazard"),
                                field<&R::additional_toxicological_information>("AdditionalToxicologicalInformation"),
                            }};
  return d;
}

// Entry point for a whole list of section records read from a generic value. Any ReadFailure
// thrown in the try block is caught and its error returned as Err, so callers get a Result and no
// exception.
Result<std::vector<ToxicologicalInformation>, ReadError> read_toxicological_information_list_from_value(Value v) {
  try {
    // Anything but an array, null included, is rejected as not "a sequence" before any element is
    // read.
    if (!v.is_array()) fail_value_type(v, "a sequence");
    return read_record_elements_value<ToxicologicalInformation>(std::move(v));
  } catch (ReadFailure& f) {
    // The error is moved out of the caught failure; it is the only value the caller receives on
    // failure.
    return Err{std::move(f.error)};
  }
}

}  // namespace trelvik
