/*
 * Field tables for section 10, stability and reactivity: the hazardous-reactions record, the
 * decomposition-products record, and the section record that holds one of each. Each table is a
 * function-local static, built on the first descriptor() call.
 */
#include "records/stability_reactivity.hpp"

namespace trelvik {

const RecordDesc& StabilityReactivityHazardousReactions::descriptor() {
  using R = StabilityReactivityHazardousReactions;
  // One key differs from its member name: self_reactivity is listed under
  // "SelfReactivityAndExplosiveness".
  static const RecordDesc d{"StabilityReactivityHazardousReactions",
                            {field<&R::full_text>("FullText"), field<&R::flammability>("Flammability"),
                             field<&R::ignition_characteristics>("IgnitionCharacteristics"),
                             field<&R::oxidizing_properties>("OxidizingProperties"),
                             field<&R::self_reactivity>("SelfReactivityAndExplosiveness"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& StabilityReactivityHazardousDecompositionProducts::descriptor() {
  using R = StabilityReactivityHazardousDecompositionProducts;
  // Both Substance and Condition use the lenient text type, unlike the plain std::string texts of
  // the section record.
  static const RecordDesc d{"StabilityReactivityHazardousDecompositionProducts",
                            {field<&R::substance>("Substance"), field<&R::condition>("Condition"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& StabilityReactivity::descriptor() {
  using R = StabilityReactivity;
  // The key "HazardousDecompositionProducts" is listed under the shorter member
  // decomposition_products. It holds one record, not a list.
  static const RecordDesc d{"StabilityReactivity",
                            {field<&R::reactivity_description>("ReactivityDescription"),
                             field<&R::stability_description>("StabilityDescription"),
                             field<&R::hazardous_reactions>("HazardousReactions"),
                             field<&R::conditions_to_avoid>("ConditionsToAvoid"),
                             field<&R::materials_to_avoid>("MaterialsToAvoid"),
                             field<&R::decomposition_products>("HazardousDecompositionProducts"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
