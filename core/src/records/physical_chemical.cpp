#include "records/physical_chemical.hpp"

namespace trelvik::records {

const RecordDesc& PhysicalChemicalProperties::descriptor() {
  static const RecordDesc d{"PhysicalChemicalProperties", {}};
  return d;
}

}  // namespace trelvik::records
