#include "records/composition.hpp"

namespace trelvik::records {

const RecordDesc& Composition::descriptor() {
  static const RecordDesc d{"Composition", {}};
  return d;
}

}  // namespace trelvik::records
