#pragma once
// The free-text records of sections 4 to 6: ten records that hold one free text and its
// supplementary information and nothing else. They share one layout and differ only in
// the name that their errors carry, so one template serves all ten.
#include <optional>

#include "records/engine.hpp"
#include "records/lenient.hpp"
#include "records/record_name.hpp"
#include "records/shared.hpp"

namespace trelvik {

template <RecordNameLiteral Name>
struct FullTextRecord {
  LenientText full_text;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

using FirstAidMeasuresDescriptionOfFirstAidMeasures = FullTextRecord<"FirstAidMeasuresDescriptionOfFirstAidMeasures">;
using FirstAidMeasuresExposureRouteFirstAidInhalation =
    FullTextRecord<"FirstAidMeasuresExposureRouteFirstAidInhalation">;
using FirstAidMeasuresExposureRouteFirstAidSkin = FullTextRecord<"FirstAidMeasuresExposureRouteFirstAidSkin">;
using FirstAidMeasuresExposureRouteFirstAidEye = FullTextRecord<"FirstAidMeasuresExposureRouteFirstAidEye">;
using FirstAidMeasuresExposureRouteFirstAidIngestion = FullTextRecord<"FirstAidMeasuresExposureRouteFirstAidIngestion">;
using FirstAidMeasuresMedicalAttentionAndSpecialTreatmentNeeded =
    FullTextRecord<"FirstAidMeasuresMedicalAttentionAndSpecialTreatmentNeeded">;
using FireFightingMeasuresMediaToBeUsed = FullTextRecord<"FireFightingMeasuresMediaToBeUsed">;
using FireFightingMeasuresMediaNotBeUsed = FullTextRecord<"FireFightingMeasuresMediaNotBeUsed">;
using AccidentalReleaseMeasuresEnvironmentalPrecautions =
    FullTextRecord<"AccidentalReleaseMeasuresEnvironmentalPrecautions">;
using AccidentalReleaseMeasuresSecondaryDisasterPreventionMeasures =
    FullTextRecord<"AccidentalReleaseMeasuresSecondaryDisasterPreventionMeasures">;

}  // namespace trelvik
