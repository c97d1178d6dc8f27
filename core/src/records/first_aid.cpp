/*
 * Defines the descriptors of the section 4 records as function-local statics built once, on the
 * first call. The symptom template is defined here rather than in its header, so its two
 * specialisations are instantiated explicitly below. The route and free-text records it refers to
 * take their descriptors from full_text.cpp.
 */
#include "records/first_aid.hpp"

namespace trelvik {

const RecordDesc& FirstAidMeasuresExposureRoute::descriptor() {
  using R = FirstAidMeasuresExposureRoute;
  // Keys follow the member order: inhalation, skin, eye, ingestion. Each value is a FullTextRecord
  // alias.
  static const RecordDesc d{"FirstAidMeasuresExposureRoute",
                            {field<&R::first_aid_inhalation>("FirstAidInhalation"),
                             field<&R::first_aid_skin>("FirstAidSkin"), field<&R::first_aid_eye>("FirstAidEye"),
                             field<&R::first_aid_ingestion>("FirstAidIngestion"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

template <RecordNameLiteral Name>
const RecordDesc& SymptomsAndEffects<Name>::descriptor() {
  using R = SymptomsAndEffects;
  // The record name comes from the template argument and is copied into a std::string once per
  // specialisation. The keys match those of the route record, but here eye comes before skin and
  // each value is a list of texts.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::first_aid_inhalation>("FirstAidInhalation"),
                             field<&R::first_aid_eye>("FirstAidEye"), field<&R::first_aid_skin>("FirstAidSkin"),
                             field<&R::first_aid_ingestion>("FirstAidIngestion"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// The template body is visible only in this translation unit. Without these two lines, calls to
// descriptor() for the acute and delayed records from other files would not link, so any new alias
// needs its own line here.
template const RecordDesc& FirstAidMeasuresInformationToHealthProfessionalsAcuteSymptomsAndEffects::descriptor();
template const RecordDesc& FirstAidMeasuresInformationToHealthProfessionalsDelayedSymptomsAndEffects::descriptor();

const RecordDesc& FirstAidMeasuresInformationToHealthProfessionals::descriptor() {
  using R = FirstAidMeasuresInformationToHealthProfessionals;
  static const RecordDesc d{"FirstAidMeasuresInformationToHealthProfessionals",
                            {field<&R::full_text>("FullText"),
                             field<&R::acute_symptoms_and_effects>("AcuteSymptomsAndEffects"),
                             field<&R::delayed_symptoms_and_effects>("DelayedSymptomsAndEffects"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& FirstAidMeasures::descriptor() {
  using R = FirstAidMeasures;
  static const RecordDesc d{
      "FirstAidMeasures",
      {field<&R::exposure_route>("ExposureRoute"),
       field<&R::description_of_first_aid_measures>("DescriptionOfFirstAidMeasures"),
       field<&R::information_to_health_professionals>("InformationToHealthProfessionals"),
       field<&R::medical_attention_and_special_treatment_needed>("MedicalAttentionAndSpecialTreatmentNeeded"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
