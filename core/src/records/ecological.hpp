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
  std::optional<std::string> method;
  std::optional<std::string> test_guideline;     // the exchange format's spelling
  std::optional<std::string> glp;                // free text, not a boolean
  std::optional<std::string> species;
  std::optional<std::string> test_duration;
  std::optional<std::string> result;
  std::optional<double> dose_concentration;
  std::optional<std::string> unit;
  std::optional<std::string> test_reference;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// The acute and the chronic records have one shape each; the name keeps them distinct
// types so that errors name the record being read, and each "Result" list holds its own
// result record.
template <RecordNameLiteral Name>
struct AquaticToxicityResult {
  std::optional<EcotoxicityTestInfo> ecotoxicity_test_info;  // lower-case initial
  std::optional<std::string> value_type;
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicityResult =
    AquaticToxicityResult<"EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicityResult">;
using EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicityResult =
    AquaticToxicityResult<"EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicityResult">;

template <RecordNameLiteral Name, class ResultRecord>
struct AquaticToxicity {
  std::optional<std::string> category;
  std::optional<std::string> rationale;
  std::optional<std::vector<ResultRecord>> result;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicity =
    AquaticToxicity<"EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicity", EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicityResult>;
using EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicity =
    AquaticToxicity<"EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicity", EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicityResult>;

struct EcologicalInformationEcotoxicologicalInformation {
  std::optional<EcologicalInformationEcotoxicologicalInformationAquaticAcuteToxicity>
      aquatic_acute_toxicity;
  std::optional<EcologicalInformationEcotoxicologicalInformationAquaticChronicToxicity>
      aquatic_chronic_toxicity;
  static const RecordDesc& descriptor();
};

struct EcologicalInformationPersistenceDegradability {
  std::optional<std::string> biological_degradability;
  std::optional<std::string> abiotic_degradation;
  std::optional<bool> rapid_degradability;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct EcologicalInformationBioaccumulationBioconcentrationFactor {
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct EcologicalInformationBioaccumulation {
  std::optional<EcologicalInformationBioaccumulationBioconcentrationFactor>
      bioconcentration_factor;
  std::optional<double> log_kow;
  std::optional<std::string> bioaccumulation;     // the same key as the record's own place
  std::optional<std::string> test_reference;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// No "AdditionalInfo" in this record.
struct EcologicalInformationMobilityAdsorptionCoefficient {
  std::optional<NumericRangeWithUnitAndQualifier> koc;
  std::optional<NumericRangeWithUnitAndQualifier> kd;
  static const RecordDesc& descriptor();
};

struct EcologicalInformationMobility {
  std::optional<EcologicalInformationMobilityAdsorptionCoefficient> adsorption_coefficient;
  std::optional<std::string> mobility;            // the same key as the record's own place
  std::optional<std::string> test_reference;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct EcologicalInformationHazardousOzoneLayer {
  std::optional<std::string> category;
  std::optional<std::string> rationale;
  std::optional<bool> annex_montreal_protocol;
  std::optional<double> ozone_depletion_potential;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// One substance's entry of section 12.
struct EcologicalInformation {
  std::optional<std::string> composition_type;
  std::optional<SubstanceIdentifiers> substance_identifiers;
  std::optional<EcologicalInformationEcotoxicologicalInformation>
      ecotoxicological_information;
  std::optional<EcologicalInformationPersistenceDegradability>
      persistence_degradability;
  std::optional<EcologicalInformationBioaccumulation> bioaccumulation;
  std::optional<EcologicalInformationMobility> mobility;
  std::optional<EcologicalInformationHazardousOzoneLayer> hazardous_ozone_layer;
  std::optional<std::string> additional_ecotox_information;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// Text road: the array under the sheet's "EcologicalInformation" (null gives absent).
// Value road: the elements of an array, each an entry; a null element is no entry and
// fails. The LLM-reply parser wraps a lone object into an array before calling this.
Result<std::vector<EcologicalInformation>, ReadError> read_ecological_information_list_from_value(Value v);

}  // namespace trelvik
