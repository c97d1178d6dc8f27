#include "records/disposal.hpp"

namespace trelvik::records {

const RecordDesc& DisposalConsiderations::descriptor() {
  static const RecordDesc d{"DisposalConsiderations", {}};
  return d;
}

}  // namespace trelvik::records
