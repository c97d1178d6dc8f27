#include "records/identification.hpp"

namespace trelvik::records {

const RecordDesc& Identification::descriptor() {
  static const RecordDesc d{"Identification", {}};
  return d;
}

}  // namespace trelvik::records
