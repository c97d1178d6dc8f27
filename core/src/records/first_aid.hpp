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
  std::optional<FirstAidMeasuresExposureRouteFirstAidInhalation> first_aid_inhalation;
  std::optional<FirstAidMeasuresExposureRouteFirstAidSkin> first_aid_skin;
  std::optional<FirstAidMeasuresExposureRouteFirstAidEye> first_aid_eye;
  std::optional<FirstAidMeasuresExposureRouteFirstAidIngestion> first_aid_ingestion;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// The acute and the delayed symptom records: one layout, two names. Unlike the route
// record they put the eye before the skin and hold plain lists of texts.
template <RecordNameLiteral Name>
struct SymptomsAndEffects {
  std::optional<std::vector<std::string>> first_aid_inhalation;
  std::optional<std::vector<std::string>> first_aid_eye;
  std::optional<std::vector<std::string>> first_aid_skin;
  std::optional<std::vector<std::string>> first_aid_ingestion;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

using FirstAidMeasuresInformationToHealthProfessionalsAcuteSymptomsAndEffects =
    SymptomsAndEffects<"FirstAidMeasuresInformationToHealthProfessionalsAcuteSymptomsAndEffects">;
using FirstAidMeasuresInformationToHealthProfessionalsDelayedSymptomsAndEffects =
    SymptomsAndEffects<"FirstAidMeasuresInformationToHealthProfessionalsDelayedSymptomsAndEffects">;

struct FirstAidMeasuresInformationToHealthProfessionals {
  LenientText full_text;
  std::optional<FirstAidMeasuresInformationToHealthProfessionalsAcuteSymptomsAndEffects>
      acute_symptoms_and_effects;
  std::optional<FirstAidMeasuresInformationToHealthProfessionalsDelayedSymptomsAndEffects>
      delayed_symptoms_and_effects;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct FirstAidMeasures {
  std::optional<FirstAidMeasuresExposureRoute> exposure_route;
  std::optional<FirstAidMeasuresDescriptionOfFirstAidMeasures>
      description_of_first_aid_measures;
  std::optional<FirstAidMeasuresInformationToHealthProfessionals>
      information_to_health_professionals;
  std::optional<FirstAidMeasuresMedicalAttentionAndSpecialTreatmentNeeded>
      medical_attention_and_special_treatment_needed;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
