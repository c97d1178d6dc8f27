/*
 * Builds the section 16 descriptors, binding every member to its JSON key. Each is a
 * function-local static made once on first call and returned by reference.
 */
#include "records/other_information.hpp"

namespace trelvik {

const RecordDesc& OtherInformationRevisionInformation::descriptor() {
  using R = OtherInformationRevisionInformation;
  // FullText is a LenientText, so a string, an array of strings or null is accepted there.
  static const RecordDesc d{"OtherInformationRevisionInformation",
                            {field<&R::last_update_date>("LastUpdateDate"), field<&R::full_text>("FullText")}};
  return d;
}

const RecordDesc& OtherInformation::descriptor() {
  using R = OtherInformation;
  static const RecordDesc d{"OtherInformation",
                            {field<&R::related_documents>("RelatedDocuments"),
                             field<&R::revision_information>("RevisionInformation"),
                             field<&R::disclaimer>("Desclaimer"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
