#include "records/stability_reactivity.hpp"

namespace trelvik::records {

const RecordDesc& StabilityReactivity::descriptor() {
  static const RecordDesc d{"StabilityReactivity", {}};
  return d;
}

}  // namespace trelvik::records
