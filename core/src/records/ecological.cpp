/*
 * Builds the descriptors of the ecological-information records and reads a list of them from a
 * parsed JSON value. Each descriptor is a function-local static built on the first call, pairing
 * members with keys. Acute and chronic aquatic toxicity share two templates, one for the toxicity
 * and one for its result, instantiated per name. The top record nests the ecotoxicological,
 * degradability, bioaccumulation, mobility and ozone-layer records. The list reader returns
 * ReadFailure exceptions as a Result instead of letting them escape.
 */
#include "records/ecological.hpp"

namespace trelvik {

const RecordDesc& EcotoxicityTestInfo::descriptor() {
  using R = EcotoxicityTestInfo;
  // "TestGuidline" and "Dose/Concentration" are the keys exactly as spelled; the member names do
  // not follow them.
  static const RecordDesc d{"EcotoxicityTestInfo",
                            {field<&R::method>("Method"), field<&R::test_guideline>("TestGuidline"),
                             field<&R::glp>("GLP"), field<&R::species>("Species"),
                             field<&R::test_duration>("TestDuration"), field<&R::result>("Result"),
                             field<&R::dose_concentration>("Dose/Concentration"), field<&R::unit>("Unit"),
                             field<&R::test_reference>("TestReference"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// Each named instantiation owns its static d, so acute and chronic results get separate
// descriptors with the same four keys.
template <RecordNameLiteral Name>
const RecordDesc& AquaticToxicityResult<Name>::descriptor() {
  using R = AquaticToxicityResult;
  // The name literal becomes the record name, copied into a std::string the descriptor owns.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::ecotoxicity_test_info>("ecotoxicityTestInfo"),
                             field<&R::value_type>("ValueType"),
                             field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// Without these explicit instantiations, the aliases' descriptor() would have no definition
// outside this file.
template const RecordDesc& EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicityResult::descriptor();
template const RecordDesc& EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicityResult::descriptor();

// Parameterised on both the name and the result record, so acute and chronic toxicity are distinct
// types with their own descriptors.
template <RecordNameLiteral Name, class ResultRecord>
const RecordDesc& AquaticToxicity<Name, ResultRecord>::descriptor() {
  using R = AquaticToxicity;
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::category>("Category"), field<&R::rationale>("Rationale"),
                             field<&R::result>("Result"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// The toxicity instantiations must also be explicit for other files to link against them.
template const RecordDesc& EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicity::descriptor();
template const RecordDesc& EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicity::descriptor();

// Only the two aquatic toxicities, with no AdditionalInfo key.
const RecordDesc& EcologicalInformationEcotoxicologicalInformation::descriptor() {
  using R = EcologicalInformationEcotoxicologicalInformation;
  static const RecordDesc d{"EcologicalInformationEcotoxicologicalInformation",
                            {field<&R::aquatic_acute_toxicity>("AquaticAcuteToxicity"),
                             field<&R::aquatic_chronic_toxicity>("AquaticChronicToxicity")}};
  return d;
}

const RecordDesc& EcologicalInformationPersistenceDegradability::descriptor() {
  using R = EcologicalInformationPersistenceDegradability;
  static const RecordDesc d{"EcologicalInformationPersistenceDegradability",
                            {field<&R::biological_degradability>("BiologicalDegradability"),
                             field<&R::abiotic_degradation>("AbioticDegradation"),
                             field<&R::rapid_degradability>("RapidDegradability"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// Wraps its range under the same "NumericRangeWithUnitAndQualifier" key the toxicity results use.
const RecordDesc& EcologicalInformationBioaccumulationBioconcentrationFactor::descriptor() {
  using R = EcologicalInformationBioaccumulationBioconcentrationFactor;
  static const RecordDesc d{"EcologicalInformationBioaccumulationBioconcentrationFactor",
                            {field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& EcologicalInformationBioaccumulation::descriptor() {
  using R = EcologicalInformationBioaccumulation;
  static const RecordDesc d{"EcologicalInformationBioaccumulation",
                            {field<&R::bioconcentration_factor>("BioconcentrationFactor"),
                             field<&R::log_kow>("LogKoW"), field<&R::bioaccumulation>("Bioaccumulation"),
                             field<&R::test_reference>("TestReference"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// Just the two coefficient keys, "KoC" and "Kd", with no AdditionalInfo.
const RecordDesc& EcologicalInformationMobilityAdsorptionCoefficient::descriptor() {
  using R = EcologicalInformationMobilityAdsorptionCoefficient;
  static const RecordDesc d{"EcologicalInformationMobilityAdsorptionCoefficient",
                            {field<&R::koc>("KoC"), field<&R::kd>("Kd")}};
  return d;
}

const RecordDesc& EcologicalInformationMobility::descriptor() {
  using R = EcologicalInformationMobility;
  static const RecordDesc d{"EcologicalInformationMobility",
                            {field<&R::adsorption_coefficient>("AdsorptionCoefficient"),
                             field<&R::mobility>("Mobility"), field<&R::test_reference>("TestReference"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// Besides category and rationale, carries the Montreal Protocol annex and the ozone depletion
// potential.
const RecordDesc& EcologicalInformationHazardousOzoneLayer::descriptor() {
  using R = EcologicalInformationHazardousOzoneLayer;
  static const RecordDesc d{"EcologicalInformationHazardousOzoneLayer",
                            {field<&R::category>("Category"), field<&R::rationale>("Rationale"),
                             field<&R::annex_montreal_protocol>("AnnexMontrealProtocol"),
                             field<&R::ozone_depletion_potential>("OzoneDepletionPotential"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// Like Composition, opens with CompositionType and SubstanceIdentifiers. Then come the five topic
// records, "AdditionalEcotoxInformation" and "AdditionalInfo", nine keys in all.
const RecordDesc& EcologicalInformation::descriptor() {
  using R = EcologicalInformation;
  static const RecordDesc d{"EcologicalInformation",
                            {field<&R::composition_type>("CompositionType"),
                             field<&R::substance_identifiers>("SubstanceIdentifiers"),
                             field<&R::ecotoxicological_information>("EcotoxicologicalInformation"),
                             field<&R::persistence_degradability>("PersistenceDegradability"),
                             field<&R::bioaccumulation>("Bioaccumulation"), field<&R::mobility>("Mobility"),
                             field<&R::hazardous_ozone_layer>("HazardousOzoneLayer"),
                             field<&R::additional_ecotox_information>("AdditionalEcotoxInformation"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// Takes v by value so elements can be moved out. A ReadFailure raised inside, by the type check or
// by read_record_elements_value, comes back as Err with its error. A list is returned only when
// reading completes.
Result<std::vector<EcologicalInformation>, ReadError> read_ecological_information_list_from_value(Value v) {
  try {
    // Null is refused as well: the caller has already decided that the list is there.
    if (!v.is_array()) fail_value_type(v, "a sequence");
    return read_record_elements_value<EcologicalInformation>(std::move(v));
  } catch (ReadFailure& f) {
    // The exception is caught by reference, and its error is moved into the Err rather than
    // copied.
    return Err{std::move(f.error)};
  }
}

}  // namespace trelvik
