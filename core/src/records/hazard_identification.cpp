#include "records/hazard_identification.hpp"

namespace trelvik::records {

const RecordDesc& HazardIdentification::descriptor() {
  static const RecordDesc d{"HazardIdentification", {}};
  return d;
}

}  // namespace trelvik::records
