#include "records/accidental_release.hpp"

namespace trelvik::records {

const RecordDesc& AccidentalReleaseMeasures::descriptor() {
  static const RecordDesc d{"AccidentalReleaseMeasures", {}};
  return d;
}

}  // namespace trelvik::records
