#pragma once
// SDS section record (filled in by its family).
#include "records/shared.hpp"

namespace trelvik::records {

struct TransportInformation {
  static const RecordDesc& descriptor();
};

}  // namespace trelvik::records
