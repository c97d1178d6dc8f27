#include "records/handling_storage.hpp"

namespace trelvik::records {

const RecordDesc& HandlingAndStorage::descriptor() {
  static const RecordDesc d{"HandlingAndStorage", {}};
  return d;
}

}  // namespace trelvik::records
