/*
 * Describes section 7's records to the record engine. Each descriptor() pairs the record's name
 * with a list that binds every member to its external key, and builds that list once, in a static,
 * on the first call. The tables nest like the structs: HandlingAndStorage holds SafeHandling and
 * Storage, and Storage reaches the safe-storage conditions through a TextOrRecord member.
 */
#include "records/handling_storage.hpp"

namespace trelvik {

const RecordDesc& HandlingAndStorageSafeHandlingTechnicalMeasuresAndStorageConditions::descriptor() {
  using R = HandlingAndStorageSafeHandlingTechnicalMeasuresAndStorageConditions;
  // This is the SafeHandling-side record for the key TechnicalMeasuresAndStorageConditions. Its
  // namesake under safe storage is a plain string and is bound in a different table below.
  static const RecordDesc d{"HandlingAndStorageSafeHandlingTechnicalMeasuresAndStorageConditions",
                            {field<&R::protective_measures>("ProtectiveMeasures"),
                             field<&R::measures_to_prevent_fire>("MeasuresToPreventFire"),
                             field<&R::general_occupational_hygiene>("GeneralOccupationalHygiene"),
                             field<&R::ventilation_condition>("VentilationCondition"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HandlingAndStorageSafeHandling::descriptor() {
  using R = HandlingAndStorageSafeHandling;
  static const RecordDesc d{
      "HandlingAndStorageSafeHandling",
      {field<&R::technical_measures_and_storage_conditions>("TechnicalMeasuresAndStorageConditions"),
       field<&R::handling_precautions>("HandlingPrecautions"), field<&R::avoid_contact>("AvoidContact"),
       field<&R::hygienic_measures>("HygienicMeasures"),
       field<&R::additional_processing_hazards>("AdditionalProcessingHazards"),
       field<&R::food_hygiene_regulations>("FoodHygieneRegulations"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HandlingAndStorageStorageConditionsForSafeStorageConditions::descriptor() {
  using R = HandlingAndStorageStorageConditionsForSafeStorageConditions;
  // A nested record with its own table, reached through the key Conditions of the safe-storage
  // record.
  static const RecordDesc d{"HandlingAndStorageStorageConditionsForSafeStorageConditions",
                            {field<&R::maximum_storage_period>("MaximumStoragePeriod"),
                             field<&R::storage_temperature>("StorageTemperature"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HandlingAndStorageStorageConditionsForSafeStorage::descriptor() {
  using R = HandlingAndStorageStorageConditionsForSafeStorage;
  // Lists four keys and, unlike the other tables here, no AdditionalInfo;
  // technical_measures_and_storage_conditions stays first in the struct.
  static const RecordDesc d{
      "HandlingAndStorageStorageConditionsForSafeStorage",
      {field<&R::technical_measures_and_storage_conditions>("TechnicalMeasuresAndStorageConditions"),
       field<&R::conditions_to_avoid>("ConditionsToAvoid"), field<&R::conditions>("Conditions"),
       field<&R::storage_precautions>("StoragePrecautions")}};
  return d;
}

const RecordDesc& HandlingAndStorageStorage::descriptor() {
  using R = HandlingAndStorageStorage;
  // ConditionsForSafeStorage is bound to a TextOrRecord member, so this one key covers both the
  // text form and the record form.
  static const RecordDesc d{"HandlingAndStorageStorage",
                            {field<&R::conditions_for_safe_storage>("ConditionsForSafeStorage"),
                             field<&R::packaging_container>("PackagingContainer"),
                             field<&R::specific_end_uses>("SpecificEndUses"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& HandlingAndStorage::descriptor() {
  using R = HandlingAndStorage;
  // The section root binds only two keys and has no AdditionalInfo entry.
  static const RecordDesc d{"HandlingAndStorage",
                            {field<&R::safe_handling>("SafeHandling"), field<&R::storage>("Storage")}};
  return d;
}

}  // namespace trelvik
