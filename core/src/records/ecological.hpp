#pragma once
// SDS section 12: ecological information, one entry per substance, with its aquatic
// toxicity, test information, bioaccumulation, mobility, degradability and ozone layer
// records.
#include <optional>
#include <string>
#include <vector>

#include "records/record_name.hpp"
#include "records/shared.hpp"
#include "records/substance_identifiers.hpp"

namespace trelvik {

// The test behind one aquatic toxicity result.
struct EcotoxicityTestInfo {
  std::optional<std::string> method;             // "Method"
  std::optional<std::string> test_guideline;     // "TestGuidline" (the exchange format's spelling)
  std::optional<std::string> glp;                // "GLP" (free text, not a boolean)
  std::optional<std::string> species;            // "Species"
  std::optional<std::string> test_duration;      // "TestDuration"
  std::optional<std::string> result;             // "Result"
  std::optional<double> dose_concentration;      // "Dose/Concentration"
  std::optional<std::string> unit;               // "Unit"
  std::optional<std::string> test_reference;     // "TestReference"
  std::optional<AdditionalInfo> additional_info; // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The acute and the chronic records have one shape each; the name keeps them distinct
// types so that errors name the record being read, and each "Result" list holds its own
// result record.
template <RecordNameLiteral Name>
struct AquaticToxicityResult {
  std::optional<EcotoxicityTestInfo> ecotoxicity_test_info;  // "ecotoxicityTestInfo" (lower-case initial)
  std::optional<std::string> value_type;                     // "ValueType"
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;  // "NumericRangeWithUnitAndQualifier"
  std::optional<AdditionalInfo> additional_info;             // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicityResult =
    AquaticToxicityResult<"EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicityResult">;
using EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicityResult =
    AquaticToxicityResult<"EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicityResult">;

template <RecordNameLiteral Name, class ResultRecord>
struct AquaticToxicity {
  std::optional<std::string> category;              // "Category"
  std::optional<std::string> rationale;             // "Rationale"
  std::optional<std::vector<ResultRecord>> result;  // "Result"
  std::optional<AdditionalInfo> additional_info;    // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicity =
    AquaticToxicity<"EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicity", EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicityResult>;
using EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicity =
    AquaticToxicity<"EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicity", EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicityResult>;

struct EcologicalInformationEcotoxicologicalInformation {
  std::optional<EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicity>
      aquatic_acute_toxicity;  // "AquaticAcuteToxicity"
  std::optional<EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicity>
      aquatic_chronic_toxicity;  // "AquaticChronicToxicity"
  static const RecordDesc& descriptor();
};

struct EcologicalInformationPersistenceDegradability {
  std::optional<std::string> biological_degradability;  // "BiologicalDegradability"
  std::optional<std::string> abiotic_degradation;       // "AbioticDegradation"
  std::optional<bool> rapid_degradability;              // "RapidDegradability"
  std::optional<AdditionalInfo> additional_info;        // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct EcologicalInformationBioaccumulationBioconcentrationFactor {
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;  // "NumericRangeWithUnitAndQualifier"
  std::optional<AdditionalInfo> additional_info;                  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct EcologicalInformationBioaccumulation {
  std::optional<EcologicalInformationBioaccumulationBioconcentrationFactor>
      bioconcentration_factor;                    // "BioconcentrationFactor"
  std::optional<double> log_kow;                  // "LogKoW"
  std::optional<std::string> bioaccumulation;     // "Bioaccumulation" (the same key as the record's own place)
  std::optional<std::string> test_reference;      // "TestReference"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// No "AdditionalInfo" in this record.
struct EcologicalInformationMobilityAdsorptionCoefficient {
  std::optional<NumericRangeWithUnitAndQualifier> koc;  // "KoC"
  std::optional<NumericRangeWithUnitAndQualifier> kd;   // "Kd"
  static const RecordDesc& descriptor();
};

struct EcologicalInformationMobility {
  std::optional<EcologicalInformationMobilityAdsorptionCoefficient> adsorption_coefficient;  // "AdsorptionCoefficient"
  std::optional<std::string> mobility;            // "Mobility" (the same key as the record's own place)
  std::optional<std::string> test_reference;      // "TestReference"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct EcologicalInformationHazardousOzoneLayer {
  std::optional<std::string> category;                  // "Category"
  std::optional<std::string> rationale;                 // "Rationale"
  std::optional<bool> annex_montreal_protocol;          // "AnnexMontrealProtocol"
  std::optional<double> ozone_depletion_potential;      // "OzoneDepletionPotential"
  std::optional<AdditionalInfo> additional_info;        // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// One substance's entry of section 12.
struct EcologicalInformation {
  std::optional<std::string> composition_type;                 // "CompositionType"
  std::optional<SubstanceIdentifiers> substance_identifiers;   // "SubstanceIdentifiers"
  std::optional<EcologicalInformationEcotoxicologicalInformation>
      ecotoxicological_information;                            // "EcotoxicologicalInformation"
  std::optional<EcologicalInformationPersistenceDegradability>
      persistence_degradability;                               // "PersistenceDegradability"
  std::optional<EcologicalInformationBioaccumulation> bioaccumulation;  // "Bioaccumulation"
  std::optional<EcologicalInformationMobility> mobility;       // "Mobility"
  std::optional<EcologicalInformationHazardousOzoneLayer> hazardous_ozone_layer;  // "HazardousOzoneLayer"
  std::optional<std::string> additional_ecotox_information;    // "AdditionalEcotoxInformation"
  std::optional<AdditionalInfo> additional_info;               // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// Text road: the array under the sheet's "EcologicalInformation" (null gives absent).
inline std::optional<std::vector<EcologicalInformation>> read_ecological_information_list(TextReader& r) {
  return read_record_list_from_text<EcologicalInformation>(r);
}
// Value road: the elements of an array, each an entry; a null element is no entry and
// fails. The LLM-reply parser wraps a lone object into an array before calling this.
Result<std::vector<EcologicalInformation>, ReadError> read_ecological_information_list_from_value(Value v);
inline Value write_ecological_information(const EcologicalInformation& rec) { return write_record_to_value(rec); }

}  // namespace trelvik
