/*
 * Defines the descriptors of the section 5 records. Each is a function-local static built on the
 * first call and returned by reference afterwards, so every caller shares one instance. Each lists
 * its members in declared order, paired with the key they take in the exchange format.
 */
#include "records/fire_fighting.hpp"

namespace trelvik {

const RecordDesc& FireFightingMeasuresFireAndExplosionHazards::descriptor() {
  using R = FireFightingMeasuresFireAndExplosionHazards;
  // Here each key is the member name written in PascalCase. The member pointer and the key string
  // are given separately, so renaming a member leaves its key unchanged.
  static const RecordDesc d{"FireFightingMeasuresFireAndExplosionHazards",
                            {field<&R::full_text>("FullText"),
                             field<&R::hazard_combustion_prod>("HazardCombustionProd"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& FireFightingMeasuresFireFightingProcedures::descriptor() {
  using R = FireFightingMeasuresFireFightingProcedures;
  static const RecordDesc d{"FireFightingMeasuresFireFightingProcedures",
                            {field<&R::full_text>("FullText"),
                             field<&R::initial_fire_fighting_method>("InitialFireFightingMethod"),
                             field<&R::large_scale_fire_fighting_method>("LargeScaleFireFightingMethod"),
                             field<&R::surrounding_fire_procedures>("SurroundingFireProcedures"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& FireFightingMeasuresSpecialProtectiveEquipmentForFirefighters::descriptor() {
  using R = FireFightingMeasuresSpecialProtectiveEquipmentForFirefighters;
  // special_protective_equipment_and_preventive_measures maps to a longer key ending in
  // ForFirefighters. Key and member name therefore cannot be derived from one another.
  static const RecordDesc d{
      "FireFightingMeasuresSpecialProtectiveEquipmentForFirefighters",
      {field<&R::full_text>("FullText"),
       field<&R::special_protective_equipment_and_preventive_measures>(
           "SpecialProtectiveEquipmentAndPreventiveMeasuresForFirefighters"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& FireFightingMeasures::descriptor() {
  using R = FireFightingMeasures;
  // The two media fields are FullTextRecord aliases, whose descriptors come from the explicit
  // instantiations in full_text.cpp. The other three are the records defined above.
  static const RecordDesc d{
      "FireFightingMeasures",
      {field<&R::media_to_be_used>("MediaToBeUsed"), field<&R::media_not_be_used>("MediaNotBeUsed"),
       field<&R::fire_and_explosion_hazards>("FireAndExplosionHazards"),
       field<&R::fire_fighting_procedures>("FireFightingProcedures"),
       field<&R::special_protective_equipment_for_firefighters>("SpecialProtectiveEquipmentForFirefighters"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
