/*
 * Builds the field tables for the gazette-number records. Each table is a function-local static
 * that is constructed on the first descriptor() call and then returned by reference for the life
 * of the program. Both templates are defined here rather than in the header, so each alias that
 * code uses needs its own explicit instantiation below.
 */
#include "records/gazette_no.hpp"

namespace trelvik {

template <RecordNameLiteral Name>
const RecordDesc& GazetteNoClassificationOf<Name>::descriptor() {
  using R = GazetteNoClassificationOf;
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::classification_name>("ClassificationName"),
                             field<&R::is_applicable>("isApplicable"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// Without these lines, callers in other files would fail to link, and each new alias needs one
// more line.
template const RecordDesc& GazetteNoCSCLClassification::descriptor();
template const RecordDesc& GazetteNoISHAClassification::descriptor();

template <RecordNameLiteral Name, RecordNameLiteral NumberKey, class Classification>
const RecordDesc& GazetteNoSchemeOf<Name, NumberKey, Classification>::descriptor() {
  using R = GazetteNoSchemeOf;
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::gazette_no>(NumberKey.view()),
                             field<&R::classification>("Classification"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
template const RecordDesc& GazetteNoCSCL::descriptor();
template const RecordDesc& GazetteNoISHA::descriptor();

const RecordDesc& GazetteNo::descriptor() {
  using R = GazetteNo;
  static const RecordDesc d{"GazetteNo",
                            {field<&R::cscl>("CSCL"), field<&R::isha>("ISHA"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
