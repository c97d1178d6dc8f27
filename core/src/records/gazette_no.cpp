#include "records/gazette_no.hpp"

namespace trelvik::records {

template <GazetteScheme Scheme>
const RecordDesc& GazetteNoClassificationOf<Scheme>::descriptor() {
  using R = GazetteNoClassificationOf;
  static const RecordDesc d{
      Scheme == GazetteScheme::Cscl ? "GazetteNoCSCLClassification" : "GazetteNoISHAClassification",
      {field<&R::classification_name>("ClassificationName"), field<&R::is_applicable>("isApplicable"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
template struct GazetteNoClassificationOf<GazetteScheme::Cscl>;
template struct GazetteNoClassificationOf<GazetteScheme::Isha>;

template <GazetteScheme Scheme>
const RecordDesc& GazetteNoSchemeOf<Scheme>::descriptor() {
  using R = GazetteNoSchemeOf;
  constexpr bool cscl = Scheme == GazetteScheme::Cscl;
  static const RecordDesc d{cscl ? "GazetteNoCSCL" : "GazetteNoISHA",
                            {field<&R::gazette_no>(cscl ? "CsclGazetteNo" : "IshaGazetteNo"),
                             field<&R::classification>("Classification"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
template struct GazetteNoSchemeOf<GazetteScheme::Cscl>;
template struct GazetteNoSchemeOf<GazetteScheme::Isha>;

const RecordDesc& GazetteNo::descriptor() {
  using R = GazetteNo;
  static const RecordDesc d{"GazetteNo",
                            {field<&R::cscl>("CSCL"), field<&R::isha>("ISHA"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik::records
