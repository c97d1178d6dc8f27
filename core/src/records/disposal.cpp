/*
 * Builds, on the first call, the static descriptor pairing each DisposalConsiderations member with
 * its JSON key, four keys in all.
 */
#include "records/disposal.hpp"

namespace trelvik {

const RecordDesc& DisposalConsiderations::descriptor() {
  using R = DisposalConsiderations;
  static const RecordDesc d{"DisposalConsiderations",
                            {field<&R::full_text>("FullText"), field<&R::product_waste>("ProductWaste"),
                             field<&R::packaging_waste>("PackagingWaste"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
