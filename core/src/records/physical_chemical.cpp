/*
 * Builds the section 9 descriptors, each a function-local static made once on first call, binding
 * members to their JSON keys. The shared shapes are class templates whose descriptor takes its
 * record name from the Name literal, so one definition serves every alias. The explicit
 * instantiations after each template emit the descriptor for those aliases, because the definition
 * lives only in this file. The hand-written records follow, ending with the section's own
 * descriptor.
 */
#include "records/physical_chemical.hpp"

namespace trelvik {

// ---- condition records --------------------------------------------------------------

template <RecordNameLiteral Name>
const RecordDesc& PhysChemPressureCondition<Name>::descriptor() {
  using R = PhysChemPressureCondition;
  // Name.view() is the literal the alias passes, e.g.
  // PhysicalChemicalPropertiesMeltingPointRelatedCondition. Each instantiation therefore gets its
  // own static descriptor, and its error texts carry that name.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::pressure_value>("PressureValue"), field<&R::unit>("Unit"),
                             field<&R::other_condition>("OtherCondition")}};
  return d;
}
// Without these lines, other files that use the aliases would find no definition of descriptor at
// link time; a new alias of this template needs a line here too.
template const RecordDesc& PhysicalChemicalPropertiesMeltingPointRelatedCondition::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesBoilingPointRelatedCondition::descriptor();

template <RecordNameLiteral Name>
const RecordDesc& PhysChemTemperatureCondition<Name>::descriptor() {
  using R = PhysChemTemperatureCondition;
  // Same keys as the pressure condition, with Temperature in place of PressureValue; the six
  // aliases below differ only in name.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::temperature>("Temperature"), field<&R::unit>("Unit"),
                             field<&R::other_condition>("OtherCondition")}};
  return d;
}
// Viscosity, pH, partition coefficient, vapour pressure and both solubilities are each measured at
// a temperature.
template const RecordDesc& PhysicalChemicalPropertiesDynamicViscosityCondition::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesPhValueCondition::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesPartitionCoefficientCondition::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesVapourPressureCondition::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesSolubilitiesWaterSolubilityCondition::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesSolubilitiesOtherSolubilityCondition::descriptor();

// ---- measurements whose condition is a record ---------------------------------------

template <RecordNameLiteral Name, class Condition>
const RecordDesc& PhysChemNamedConditionMeasurement<Name, Condition>::descriptor() {
  using R = PhysChemNamedConditionMeasurement;
  // ItemName is listed first in this shape; the Condition key holds a pressure or a temperature
  // record, depending on the alias.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::item_name>("ItemName"),
                             field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::method>("Method"), field<&R::condition>("Condition"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// The melting and boiling points pair with pressure conditions, and the viscosity pairs with a
// temperature condition.
template const RecordDesc& PhysicalChemicalPropertiesMeltingPointRelated::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesBoilingPointRelated::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesDynamicViscosity::descriptor();

template <RecordNameLiteral Name, class Condition>
const RecordDesc& PhysChemConditionMeasurement<Name, Condition>::descriptor() {
  using R = PhysChemConditionMeasurement;
  // The unnamed form of the shape above: no ItemName, and the other four keys are the same.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::method>("Method"), field<&R::condition>("Condition"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// Each of these four takes a temperature condition record.
template const RecordDesc& PhysicalChemicalPropertiesPhValue::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesPartitionCoefficient::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesVapourPressure::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesSolubilitiesWaterSolubility::descriptor();

const RecordDesc& PhysicalChemicalPropertiesSolubilitiesOtherSolubility::descriptor() {
  using R = PhysicalChemicalPropertiesSolubilitiesOtherSolubility;
  // Written out by hand because Solvent comes first, which no template shape has; its condition is
  // still the temperature kind.
  static const RecordDesc d{"PhysicalChemicalPropertiesSolubilitiesOtherSolubility",
                            {field<&R::solvent>("Solvent"),
                             field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::method>("Method"), field<&R::condition>("Condition"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& PhysicalChemicalPropertiesSolubilities::descriptor() {
  using R = PhysicalChemicalPropertiesSolubilities;
  // Water and other solvents are kept in two separate lists of the records above.
  static const RecordDesc d{"PhysicalChemicalPropertiesSolubilities",
                            {field<&R::water_solubility>("WaterSolubility"),
                             field<&R::other_solubility>("OtherSolubility"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// ---- measurements whose condition is free text --------------------------------------

template <RecordNameLiteral Name>
const RecordDesc& PhysChemMeasuredProperty<Name>::descriptor() {
  using R = PhysChemMeasuredProperty;
  // Here the member behind Condition is a LenientText, so a string, an array of strings joined
  // with newlines, or null is accepted in place of a record.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::method>("Method"), field<&R::condition>("Condition"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// Seven properties share this shape and differ only in the record name their errors carry.
template const RecordDesc& PhysicalChemicalPropertiesFlashPoint::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesAutoignitionTemperature::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesDecompositionTemperature::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesRelativeVapourDensity::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesRadioactivity::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesBulkDensity::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesBurningPersistence::descriptor();

template <RecordNameLiteral Name>
const RecordDesc& PhysChemNamedMeasuredProperty<Name>::descriptor() {
  using R = PhysChemNamedMeasuredProperty;
  // The named free-text shape: ItemName first, then the same four keys as
  // PhysChemMeasuredProperty.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::item_name>("ItemName"),
                             field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::method>("Method"), field<&R::condition>("Condition"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// Explosion limits, densities and the catch-all other property also name the item measured.
template const RecordDesc& PhysicalChemicalPropertiesExplosionLimit::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesDensities::descriptor();
template const RecordDesc& PhysicalChemicalPropertiesOtherPhysicalChemicalProperty::descriptor();
// The particle size entries use this shape under the ItemName key of
// PhysicalChemicalPropertiesParticleSize.
template const RecordDesc& PhysicalChemicalPropertiesParticleSizeItemName::descriptor();

// ---- the records held directly by the section ----------------------------------------

const RecordDesc& PhysicalChemicalPropertiesBasePhysicalChemicalPropertiesOdourThreshold::descriptor() {
  using R = PhysicalChemicalPropertiesBasePhysicalChemicalPropertiesOdourThreshold;
  // The odour threshold holds only a range and AdditionalInfo, with no method or condition.
  static const RecordDesc d{"PhysicalChemicalPropertiesBasePhysicalChemicalPropertiesOdourThreshold",
                            {field<&R::numeric_range>("NumericRangeWithUnitAndQualifier"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& PhysicalChemicalPropertiesBasePhysicalChemicalProperties::descriptor() {
  using R = PhysicalChemicalPropertiesBasePhysicalChemicalProperties;
  // OdourThreshold is a single nested record here, not a list.
  static const RecordDesc d{"PhysicalChemicalPropertiesBasePhysicalChemicalProperties",
                            {field<&R::physical_state>("PhysicalState"), field<&R::colour>("Colour"),
                             field<&R::odour>("Odour"), field<&R::odour_threshold>("OdourThreshold"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& PhysicalChemicalPropertiesParticleSize::descriptor() {
  using R = PhysicalChemicalPropertiesParticleSize;
  // Only two keys; the measurements themselves sit in the ItemName list.
  static const RecordDesc d{"PhysicalChemicalPropertiesParticleSize",
                            {field<&R::item_name>("ItemName"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& PhysicalChemicalProperties::descriptor() {
  using R = PhysicalChemicalProperties;
  // All 21 members are bound. BasePhysicalChemicalProperties, Solubilities, ParticleSize and
  // AdditionalInfo take one record each, and Flammability takes any JSON value through
  // AnyValueTextList. The rest are lists of measurement records.
  static const RecordDesc d{"PhysicalChemicalProperties",
                            {
                                field<&R::base_properties>("BasePhysicalChemicalProperties"),
                                field<&R::melting_point>("MeltingPointRelated"),
                                field<&R::boiling_point>("BoilingPointRelated"),
                                field<&R::flammability>("Flammability"),
                                field<&R::explosion_limit>("ExplosionLimit"),
                                field<&R::flash_point>("FlashPoint"),
                                field<&R::autoignition_temperature>("AutoignitionTemperature"),
                                field<&R::decomposition_temperature>("DecompositionTemperature"),
                                field<&R::ph_value>("PhValue"),
                                field<&R::dynamic_viscosity>("DynamicViscosity"),
                                field<&R::solubilities>("Solubilities"),
                                field<&R::partition_coefficient>("PartitionCoefficient"),
                                field<&R::vapour_pressure>("VapourPressure"),
                                field<&R::densities>("Densities"),
                                field<&R::relative_vapour_density>("RelativeVapourDensity"),
                                field<&R::particle_size>("ParticleSize"),
                                field<&R::radioactivity>("Radioactivity"),
                                field<&R::bulk_density>("BulkDensity"),
                                field<&R::burning_persistence>("BurningPersistence"),
                                field<&R::other_property>("OtherPhysicalChemicalProperty"),
                                field<&R::additional_info>("AdditionalInfo"),
                            }};
  // Returned by reference to a static that lives until the program ends, so callers may keep the
  // reference.
  return d;
}

}  // namespace trelvik
