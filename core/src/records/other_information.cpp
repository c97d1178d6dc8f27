#include "records/other_information.hpp"

namespace trelvik::records {

const RecordDesc& OtherInformation::descriptor() {
  static const RecordDesc d{"OtherInformation", {}};
  return d;
}

}  // namespace trelvik::records
