#include "records/transport.hpp"

namespace trelvik::records {

const RecordDesc& TransportInformation::descriptor() {
  static const RecordDesc d{"TransportInformation", {}};
  return d;
}

}  // namespace trelvik::records
