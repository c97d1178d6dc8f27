#include "records/ecological.hpp"

namespace trelvik::records {

const RecordDesc& EcologicalInformation::descriptor() {
  static const RecordDesc d{"EcologicalInformation", {}};
  return d;
}

}  // namespace trelvik::records
