#pragma once
// SDS section 9: physical and chemical properties.
//
// Most measured properties are lists of small measurement records. They come in a few
// shapes that differ in one point that matters to readers: whether "Condition" is free
// text (LenientText, the flash point family) or a record of its own (a pressure for the
// melting and boiling points, a temperature for pH, viscosity, partition coefficient,
// vapour pressure and the solubilities). Records of one shape share a class template
// and differ only in the name their error texts carry.
#include <optional>
#include <string>
#include <vector>

#include "records/any_value.hpp"
#include "records/engine.hpp"
#include "records/lenient.hpp"
#include "records/record_name.hpp"
#include "records/shared.hpp"

namespace trelvik {

// ---- condition records --------------------------------------------------------------

// The condition of a melting or boiling point: the pressure at which it holds.
template <RecordNameLiteral Name>
struct PhysChemPressureCondition {
  std::optional<double> pressure_value;
  std::optional<std::string> unit;
  std::optional<std::string> other_condition;
  static const RecordDesc& descriptor();
};
using PhysicalChemicalPropertiesMeltingPointRelatedCondition =
    PhysChemPressureCondition<"PhysicalChemicalPropertiesMeltingPointRelatedCondition">;
using PhysicalChemicalPropertiesBoilingPointRelatedCondition =
    PhysChemPressureCondition<"PhysicalChemicalPropertiesBoilingPointRelatedCondition">;

// The condition of the other measurements that hold a record: the temperature.
template <RecordNameLiteral Name>
struct PhysChemTemperatureCondition {
  std::optional<double> temperature;
  std::optional<std::string> unit;
  std::optional<std::string> other_condition;
  static const RecordDesc& descriptor();
};
using PhysicalChemicalPropertiesDynamicViscosityCondition =
    PhysChemTemperatureCondition<"PhysicalChemicalPropertiesDynamicViscosityCondition">;
using PhysicalChemicalPropertiesPhValueCondition =
    PhysChemTemperatureCondition<"PhysicalChemicalPropertiesPhValueCondition">;
using PhysicalChemicalPropertiesPartitionCoefficientCondition =
    PhysChemTemperatureCondition<"PhysicalChemicalPropertiesPartitionCoefficientCondition">;
using PhysicalChemicalPropertiesVapourPressureCondition =
    PhysChemTemperatureCondition<"PhysicalChemicalPropertiesVapourPressureCondition">;
using PhysicalChemicalPropertiesSolubilitiesWaterSolubilityCondition =
    PhysChemTemperatureCondition<"PhysicalChemicalPropertiesSolubilitiesWaterSolubilityCondition">;
using PhysicalChemicalPropertiesSolubilitiesOtherSolubilityCondition =
    PhysChemTemperatureCondition<"PhysicalChemicalPropertiesSolubilitiesOtherSolubilityCondition">;

// ---- measurements whose condition is a record ---------------------------------------

// Named shape: the item measured comes first.
template <RecordNameLiteral Name, class Condition>
struct PhysChemNamedConditionMeasurement {
  std::optional<std::string> item_name;
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  std::optional<std::string> method;
  std::optional<Condition> condition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using PhysicalChemicalPropertiesMeltingPointRelated =
    PhysChemNamedConditionMeasurement<"PhysicalChemicalPropertiesMeltingPointRelated",
                                      PhysicalChemicalPropertiesMeltingPointRelatedCondition>;
using PhysicalChemicalPropertiesBoilingPointRelated =
    PhysChemNamedConditionMeasurement<"PhysicalChemicalPropertiesBoilingPointRelated",
                                      PhysicalChemicalPropertiesBoilingPointRelatedCondition>;
using PhysicalChemicalPropertiesDynamicViscosity =
    PhysChemNamedConditionMeasurement<"PhysicalChemicalPropertiesDynamicViscosity",
                                      PhysicalChemicalPropertiesDynamicViscosityCondition>;

template <RecordNameLiteral Name, class Condition>
struct PhysChemConditionMeasurement {
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  std::optional<std::string> method;
  std::optional<Condition> condition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using PhysicalChemicalPropertiesPhValue =
    PhysChemConditionMeasurement<"PhysicalChemicalPropertiesPhValue", PhysicalChemicalPropertiesPhValueCondition>;
using PhysicalChemicalPropertiesPartitionCoefficient =
    PhysChemConditionMeasurement<"PhysicalChemicalPropertiesPartitionCoefficient",
                                 PhysicalChemicalPropertiesPartitionCoefficientCondition>;
using PhysicalChemicalPropertiesVapourPressure =
    PhysChemConditionMeasurement<"PhysicalChemicalPropertiesVapourPressure",
                                 PhysicalChemicalPropertiesVapourPressureCondition>;
using PhysicalChemicalPropertiesSolubilitiesWaterSolubility =
    PhysChemConditionMeasurement<"PhysicalChemicalPropertiesSolubilitiesWaterSolubility",
                                 PhysicalChemicalPropertiesSolubilitiesWaterSolubilityCondition>;

// A solubility in another solvent: the water solubility's fields with the solvent first.
struct PhysicalChemicalPropertiesSolubilitiesOtherSolubility {
  std::optional<std::string> solvent;
  std::optional<NumericRangeWithUnitAndQualifier>
      numeric_range;
  std::optional<std::string> method;
  std::optional<PhysicalChemicalPropertiesSolubilitiesOtherSolubilityCondition> condition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct PhysicalChemicalPropertiesSolubilities {
  std::optional<std::vector<PhysicalChemicalPropertiesSolubilitiesWaterSolubility>>
      water_solubility;
  std::optional<std::vector<PhysicalChemicalPropertiesSolubilitiesOtherSolubility>>
      other_solubility;
  std::optional<AdditionalInfo>
      additional_info;
  static const RecordDesc& descriptor();
};

// ---- measurements whose condition is free text --------------------------------------

template <RecordNameLiteral Name>
struct PhysChemMeasuredProperty {
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  std::optional<std::string> method;
  LenientText condition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using PhysicalChemicalPropertiesFlashPoint = PhysChemMeasuredProperty<"PhysicalChemicalPropertiesFlashPoint">;
using PhysicalChemicalPropertiesAutoignitionTemperature =
    PhysChemMeasuredProperty<"PhysicalChemicalPropertiesAutoignitionTemperature">;
using PhysicalChemicalPropertiesDecompositionTemperature =
    PhysChemMeasuredProperty<"PhysicalChemicalPropertiesDecompositionTemperature">;
using PhysicalChemicalPropertiesRelativeVapourDensity =
    PhysChemMeasuredProperty<"PhysicalChemicalPropertiesRelativeVapourDensity">;
using PhysicalChemicalPropertiesRadioactivity = PhysChemMeasuredProperty<"PhysicalChemicalPropertiesRadioactivity">;
using PhysicalChemicalPropertiesBulkDensity = PhysChemMeasuredProperty<"PhysicalChemicalPropertiesBulkDensity">;
using PhysicalChemicalPropertiesBurningPersistence =
    PhysChemMeasuredProperty<"PhysicalChemicalPropertiesBurningPersistence">;

template <RecordNameLiteral Name>
struct PhysChemNamedMeasuredProperty {
  std::optional<std::string> item_name;
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  std::optional<std::string> method;
  LenientText condition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using PhysicalChemicalPropertiesExplosionLimit =
    PhysChemNamedMeasuredProperty<"PhysicalChemicalPropertiesExplosionLimit">;
using PhysicalChemicalPropertiesDensities = PhysChemNamedMeasuredProperty<"PhysicalChemicalPropertiesDensities">;
using PhysicalChemicalPropertiesOtherPhysicalChemicalProperty =
    PhysChemNamedMeasuredProperty<"PhysicalChemicalPropertiesOtherPhysicalChemicalProperty">;
using PhysicalChemicalPropertiesParticleSizeItemName =
    PhysChemNamedMeasuredProperty<"PhysicalChemicalPropertiesParticleSizeItemName">;

// ---- the records held directly by the section ----------------------------------------

struct PhysicalChemicalPropertiesBasePhysicalChemicalPropertiesOdourThreshold {
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct PhysicalChemicalPropertiesBasePhysicalChemicalProperties {
  // Plain texts: the reply normaliser turns objects here into text beforehand, and an
  // array that remains is refused.
  std::optional<std::string> physical_state;
  std::optional<std::string> colour;
  std::optional<std::string> odour;
  std::optional<PhysicalChemicalPropertiesBasePhysicalChemicalPropertiesOdourThreshold>
      odour_threshold;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct PhysicalChemicalPropertiesParticleSize {
  // A list of measurement records here, though "ItemName" is a text everywhere else.
  std::optional<std::vector<PhysicalChemicalPropertiesParticleSizeItemName>> item_name;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct PhysicalChemicalProperties {
  std::optional<PhysicalChemicalPropertiesBasePhysicalChemicalProperties>
      base_properties;
  std::optional<std::vector<PhysicalChemicalPropertiesMeltingPointRelated>> melting_point;
  std::optional<std::vector<PhysicalChemicalPropertiesBoilingPointRelated>> boiling_point;
  // The one field that takes any JSON value; unlike "Flammability" of section 10.
  AnyValueTextList flammability;
  std::optional<std::vector<PhysicalChemicalPropertiesExplosionLimit>> explosion_limit;
  std::optional<std::vector<PhysicalChemicalPropertiesFlashPoint>> flash_point;
  std::optional<std::vector<PhysicalChemicalPropertiesAutoignitionTemperature>>
      autoignition_temperature;
  std::optional<std::vector<PhysicalChemicalPropertiesDecompositionTemperature>>
      decomposition_temperature;
  std::optional<std::vector<PhysicalChemicalPropertiesPhValue>> ph_value;
  std::optional<std::vector<PhysicalChemicalPropertiesDynamicViscosity>> dynamic_viscosity;
  std::optional<PhysicalChemicalPropertiesSolubilities> solubilities;
  std::optional<std::vector<PhysicalChemicalPropertiesPartitionCoefficient>>
      partition_coefficient;
  std::optional<std::vector<PhysicalChemicalPropertiesVapourPressure>> vapour_pressure;
  std::optional<std::vector<PhysicalChemicalPropertiesDensities>> densities;
  std::optional<std::vector<PhysicalChemicalPropertiesRelativeVapourDensity>>
      relative_vapour_density;
  std::optional<PhysicalChemicalPropertiesParticleSize> particle_size;
  std::optional<std::vector<PhysicalChemicalPropertiesRadioactivity>> radioactivity;
  std::optional<std::vector<PhysicalChemicalPropertiesBulkDensity>> bulk_density;
  std::optional<std::vector<PhysicalChemicalPropertiesBurningPersistence>> burning_persistence;
  std::optional<std::vector<PhysicalChemicalPropertiesOtherPhysicalChemicalProperty>>
      other_property;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// ---- services for the rest of the system ---------------------------------------------

// The section as an unpruned value tree for the validator's unit rule: empty records and
// lists stay, so a range with an empty AdditionalInfo still carries that key.
inline Value physical_chemical_properties_to_value(const PhysicalChemicalProperties& p) {
  return write_record_to_value(p);
}

}  // namespace trelvik
