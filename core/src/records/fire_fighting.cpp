#include "records/fire_fighting.hpp"

namespace trelvik::records {

const RecordDesc& FireFightingMeasures::descriptor() {
  static const RecordDesc d{"FireFightingMeasures", {}};
  return d;
}

}  // namespace trelvik::records
