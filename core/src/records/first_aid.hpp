#pragma once
// SDS section 4: first-aid measures, per exposure route, and the note to physicians with
// the acute and delayed symptoms per route.
#include <optional>
#include <string>
#include <vector>

#include "records/full_text.hpp"
#include "records/record_name.hpp"
#include "records/shared.hpp"

namespace trelvik {

// The route record names its routes in the order inhalation, skin, eye, ingestion.
struct FirstAidMeasuresExposureRoute {
  std::optional<FirstAidMeasuresExposureRouteFirstAidInhalation> first_aid_inhalation;  // "FirstAidInhalation"
  std::optional<FirstAidMeasuresExposureRouteFirstAidSkin> first_aid_skin;              // "FirstAidSkin"
  std::optional<FirstAidMeasuresExposureRouteFirstAidEye> first_aid_eye;                // "FirstAidEye"
  std::optional<FirstAidMeasuresExposureRouteFirstAidIngestion> first_aid_ingestion;    // "FirstAidIngestion"
  std::optional<AdditionalInfo> additional_info;                                        // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The acute and the delayed symptom records: one layout, two names. Unlike the route
// record they put the eye before the skin and hold plain lists of texts.
template <RecordNameLiteral Name>
struct SymptomsAndEffects {
  std::optional<std::vector<std::string>> first_aid_inhalation;  // "FirstAidInhalation"
  std::optional<std::vector<std::string>> first_aid_eye;         // "FirstAidEye"
  std::optional<std::vector<std::string>> first_aid_skin;        // "FirstAidSkin"
  std::optional<std::vector<std::string>> first_aid_ingestion;   // "FirstAidIngestion"
  std::optional<AdditionalInfo> additional_info;                 // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

using FirstAidMeasuresInformationToHealthProfessionalsAcuteSymptomsAndEffects =
    SymptomsAndEffects<"FirstAidMeasuresInformationToHealthProfessionalsAcuteSymptomsAndEffects">;
using FirstAidMeasuresInformationToHealthProfessionalsDelayedSymptomsAndEffects =
    SymptomsAndEffects<"FirstAidMeasuresInformationToHealthProfessionalsDelayedSymptomsAndEffects">;

struct FirstAidMeasuresInformationToHealthProfessionals {
  LenientText full_text;  // "FullText"
  std::optional<FirstAidMeasuresInformationToHealthProfessionalsAcuteSymptomsAndEffects>
      acute_symptoms_and_effects;  // "AcuteSymptomsAndEffects"
  std::optional<FirstAidMeasuresInformationToHealthProfessionalsDelayedSymptomsAndEffects>
      delayed_symptoms_and_effects;               // "DelayedSymptomsAndEffects"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct FirstAidMeasures {
  std::optional<FirstAidMeasuresExposureRoute> exposure_route;  // "ExposureRoute"
  std::optional<FirstAidMeasuresDescriptionOfFirstAidMeasures>
      description_of_first_aid_measures;  // "DescriptionOfFirstAidMeasures"
  std::optional<FirstAidMeasuresInformationToHealthProfessionals>
      information_to_health_professionals;  // "InformationToHealthProfessionals"
  std::optional<FirstAidMeasuresMedicalAttentionAndSpecialTreatmentNeeded>
      medical_attention_and_special_treatment_needed;  // "MedicalAttentionAndSpecialTreatmentNeeded"
  std::optional<AdditionalInfo> additional_info;       // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The section as the LLM-reply parser and the sheet writer see it.
inline std::optional<FirstAidMeasures> read_optional_first_aid_measures(TextReader& r) {
  return read_optional_record_from_text<FirstAidMeasures>(r);
}
inline Result<FirstAidMeasures, ReadError> first_aid_measures_from_value(Value v) {
  return record_from_value<FirstAidMeasures>(std::move(v));
}
inline Value write_first_aid_measures(const FirstAidMeasures& rec) { return write_record_to_value(rec); }

}  // namespace trelvik
