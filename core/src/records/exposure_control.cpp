#include "records/exposure_control.hpp"

namespace trelvik::records {

const RecordDesc& ExposureControlPersonalProtection::descriptor() {
  static const RecordDesc d{"ExposureControlPersonalProtection", {}};
  return d;
}

}  // namespace trelvik::records
