#include "records/full_text.hpp"

namespace trelvik::records {

template <FullTextOf Which>
const RecordDesc& FullTextRecord<Which>::descriptor() {
  // In the order of FullTextOf.
  static const char* const names[] = {
      "FirstAidMeasuresDescriptionOfFirstAidMeasures",
      "FirstAidMeasuresExposureRouteFirstAidInhalation",
      "FirstAidMeasuresExposureRouteFirstAidSkin",
      "FirstAidMeasuresExposureRouteFirstAidEye",
      "FirstAidMeasuresExposureRouteFirstAidIngestion",
      "FirstAidMeasuresMedicalAttentionAndSpecialTreatmentNeeded",
      "FireFightingMeasuresMediaToBeUsed",
      "FireFightingMeasuresMediaNotBeUsed",
      "AccidentalReleaseMeasuresEnvironmentalPrecautions",
      "AccidentalReleaseMeasuresSecondaryDisasterPreventionMeasures",
  };
  static const RecordDesc d{names[static_cast<int>(Which)],
                            {field<&FullTextRecord::full_text>("FullText"),
                             field<&FullTextRecord::additional_info>("AdditionalInfo")}};
  return d;
}

template struct FullTextRecord<FullTextOf::DescriptionOfFirstAidMeasures>;
template struct FullTextRecord<FullTextOf::FirstAidInhalation>;
template struct FullTextRecord<FullTextOf::FirstAidSkin>;
template struct FullTextRecord<FullTextOf::FirstAidEye>;
template struct FullTextRecord<FullTextOf::FirstAidIngestion>;
template struct FullTextRecord<FullTextOf::MedicalAttentionAndSpecialTreatmentNeeded>;
template struct FullTextRecord<FullTextOf::MediaToBeUsed>;
template struct FullTextRecord<FullTextOf::MediaNotBeUsed>;
template struct FullTextRecord<FullTextOf::EnvironmentalPrecautions>;
template struct FullTextRecord<FullTextOf::SecondaryDisasterPreventionMeasures>;

}  // namespace trelvik::records
