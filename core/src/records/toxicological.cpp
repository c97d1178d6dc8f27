#include "records/toxicological.hpp"

namespace trelvik::records {

const RecordDesc& ToxicologicalInformation::descriptor() {
  static const RecordDesc d{"ToxicologicalInformation", {}};
  return d;
}

}  // namespace trelvik::records
