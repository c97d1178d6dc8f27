/*
 * Builds the descriptors of the accidental-release records, each pairing a member with its JSON
 * key. Every descriptor is a function-local static, built on the first call and returned by
 * reference afterwards. Nested records appear as fields whose types have their own descriptor().
 */
#include "records/accidental_release.hpp"

namespace trelvik {

// Each instantiation owns its own static d. So the two personnel names get separate descriptors
// with identical fields and different record names.
template <RecordNameLiteral Name>
const RecordDesc& PersonnelMeasures<Name>::descriptor() {
  using R = PersonnelMeasures;
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::personal_protection_equipment>("PersonalProtectionEquipment"),
                             field<&R::emergency_procedures>("EmergencyProcedures")}};
  return d;
}
// The template body exists only in this file, so other files link against these explicit
// instantiations. A new alias of PersonnelMeasures needs its own line here.
template const RecordDesc&
AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForNonEmergencyPersonnel::descriptor();
template const RecordDesc&
AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForEmergencyResponders::descriptor();

const RecordDesc& AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuress::descriptor() {
  using R = AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuress;
  static const RecordDesc d{"AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuress",
                            {field<&R::full_text>("FullText"), field<&R::general_measures>("GeneralMeasures"),
                             field<&R::for_non_emergency_personnel>("ForNonEmergencyPersonnel"),
                             field<&R::for_emergency_responders>("ForEmergencyResponders"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& AccidentalReleaseMeasuresContainmentAndCleaningUp::descriptor() {
  using R = AccidentalReleaseMeasuresContainmentAndCleaningUp;
  static const RecordDesc d{"AccidentalReleaseMeasuresContainmentAndCleaningUp",
                            {field<&R::full_text>("FullText"), field<&R::containment>("Containment"),
                             field<&R::cleaning_up>("CleaningUp"),
                             field<&R::for_small_quantity>("ForSmallQuantity"),
                             field<&R::for_large_quantity>("ForLargeQuantity"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// The key "HumanExposureAndEmergencyMeasuress" keeps the double ss, while the member name does
// not.
const RecordDesc& AccidentalReleaseMeasures::descriptor() {
  using R = AccidentalReleaseMeasures;
  static const RecordDesc d{
      "AccidentalReleaseMeasures",
      {field<&R::human_exposure_and_emergency_measures>("HumanExposureAndEmergencyMeasuress"),
       field<&R::environmental_precautions>("EnvironmentalPrecautions"),
       field<&R::containment_and_cleaning_up>("ContainmentAndCleaningUp"),
       field<&R::secondary_disaster_prevention_measures>("SecondaryDisasterPreventionMeasures"),
       field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
