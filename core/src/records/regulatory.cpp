#include "records/regulatory.hpp"

namespace trelvik::records {

const RecordDesc& RegulatoryInformation::descriptor() {
  static const RecordDesc d{"RegulatoryInformation", {}};
  return d;
}

}  // namespace trelvik::records
