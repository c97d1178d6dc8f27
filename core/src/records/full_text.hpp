#pragma once
// The free-text records of sections 4 to 6: ten records that hold one free text and its
// supplementary information and nothing else. They share one layout and differ only in
// the name that their errors carry, so one template serves all ten.
#include <optional>

#include "records/engine.hpp"
#include "records/lenient.hpp"
#include "records/shared.hpp"

namespace trelvik::records {

enum class FullTextOf {
  DescriptionOfFirstAidMeasures,
  FirstAidInhalation,
  FirstAidSkin,
  FirstAidEye,
  FirstAidIngestion,
  MedicalAttentionAndSpecialTreatmentNeeded,
  MediaToBeUsed,
  MediaNotBeUsed,
  EnvironmentalPrecautions,
  SecondaryDisasterPreventionMeasures,
};

template <FullTextOf Which>
struct FullTextRecord {
  LenientText full_text;                          // "FullText"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

using FirstAidMeasuresDescriptionOfFirstAidMeasures = FullTextRecord<FullTextOf::DescriptionOfFirstAidMeasures>;
using FirstAidMeasuresExposureRouteFirstAidInhalation = FullTextRecord<FullTextOf::FirstAidInhalation>;
using FirstAidMeasuresExposureRouteFirstAidSkin = FullTextRecord<FullTextOf::FirstAidSkin>;
using FirstAidMeasuresExposureRouteFirstAidEye = FullTextRecord<FullTextOf::FirstAidEye>;
using FirstAidMeasuresExposureRouteFirstAidIngestion = FullTextRecord<FullTextOf::FirstAidIngestion>;
using FirstAidMeasuresMedicalAttentionAndSpecialTreatmentNeeded =
    FullTextRecord<FullTextOf::MedicalAttentionAndSpecialTreatmentNeeded>;
using FireFightingMeasuresMediaToBeUsed = FullTextRecord<FullTextOf::MediaToBeUsed>;
using FireFightingMeasuresMediaNotBeUsed = FullTextRecord<FullTextOf::MediaNotBeUsed>;
using AccidentalReleaseMeasuresEnvironmentalPrecautions = FullTextRecord<FullTextOf::EnvironmentalPrecautions>;
using AccidentalReleaseMeasuresSecondaryDisasterPreventionMeasures =
    FullTextRecord<FullTextOf::SecondaryDisasterPreventionMeasures>;

}  // namespace trelvik::records
