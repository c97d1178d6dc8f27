#include "records/first_aid.hpp"

namespace trelvik::records {

const RecordDesc& FirstAidMeasures::descriptor() {
  static const RecordDesc d{"FirstAidMeasures", {}};
  return d;
}

}  // namespace trelvik::records
