/*
 * Defines the one descriptor body shared by all ten free-text records and instantiates it for each
 * alias.
 */
#include "records/full_text.hpp"

namespace trelvik {

template <RecordNameLiteral Name>
const RecordDesc& FullTextRecord<Name>::descriptor() {
  // Each specialisation gets its own static, named by its template argument, with the keys
  // FullText and AdditionalInfo in that order.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&FullTextRecord::full_text>("FullText"),
                             field<&FullTextRecord::additional_info>("AdditionalInfo")}};
  return d;
}

// Each alias in full_text.hpp needs a line here. Without it, calls to that alias's descriptor()
// from other files fail to link.
template const RecordDesc& FirstAidMeasuresDescriptionOfFirstAidMeasures::descriptor();
template const RecordDesc& FirstAidMeasuresExposureRouteFirstAidInhalation::descriptor();
template const RecordDesc& FirstAidMeasuresExposureRouteFirstAidSkin::descriptor();
template const RecordDesc& FirstAidMeasuresExposureRouteFirstAidEye::descriptor();
template const RecordDesc& FirstAidMeasuresExposureRouteFirstAidIngestion::descriptor();
template const RecordDesc& FirstAidMeasuresMedicalAttentionAndSpecialTreatmentNeeded::descriptor();
template const RecordDesc& FireFightingMeasuresMediaToBeUsed::descriptor();
template const RecordDesc& FireFightingMeasuresMediaNotBeUsed::descriptor();
template const RecordDesc& AccidentalReleaseMeasuresEnvironmentalPrecautions::descriptor();
template const RecordDesc& AccidentalReleaseMeasuresSecondaryDisasterPreventionMeasures::descriptor();

}  // namespace trelvik
