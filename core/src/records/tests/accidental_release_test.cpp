// Section 6: accidental release measures, the personnel records and containment.
#include <gtest/gtest.h>

#include "records/accidental_release.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {

// Each reader ties one record type to a label. check_roads runs every case on both roads. When a
// case holds three strings, the second is the text road's outcome and the third is the value
// road's.
const Reader section = reader<AccidentalReleaseMeasures>("AccidentalReleaseMeasures");
const Reader human = reader<AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuress>("HumanExposure");
const Reader responders =
    reader<AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForEmergencyResponders>("ForEmergencyResponders");
const Reader non_emergency = reader<AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForNonEmergencyPersonnel>(
    "ForNonEmergencyPersonnel");
const Reader containment = reader<AccidentalReleaseMeasuresContainmentAndCleaningUp>("ContainmentAndCleaningUp");

}  // namespace

// The section reads either as a map or as a five-slot array. A key it does not know, such as the
// one-"s" spelling, is skipped rather than refused. The writer emits members in ascending key
// order, as the last case shows.
TEST(AccidentalRelease, SectionAndItsDoubleSKey) {
  check_roads({
      // The key with one "s" is not the member's.
      {section, R"({"HumanExposureAndEmergencyMeasures":{"FullText":"x"}})", "{}"},
      {section, R"({"HumanExposureAndEmergencyMeasuress":{"FullText":"x"}})",
       R"({"HumanExposureAndEmergencyMeasuress":{"FullText":"x"}})"},
      {section, R"({"HumanExposureAndEmergencyMeasuress":null,"HumanExposureAndEmergencyMeasuress":{}})",
       "duplicate field `HumanExposureAndEmergencyMeasuress` at line 1 column 79",
       R"({"HumanExposureAndEmergencyMeasuress":{}})"},
      {section, "[]", "invalid length 0, expected struct AccidentalReleaseMeasures with 5 elements at line 1 column 2"},
      {section, "[null,null,null,null,null]", "{}"},
      {section, R"({"ContainmentAndCleaningUp":"x"})",
       "invalid type: string \"x\", expected struct AccidentalReleaseMeasuresContainmentAndCleaningUp at line 1 "
       "column 31"},
      {section,
       R"({"SecondaryDisasterPreventionMeasures":{},"EnvironmentalPrecautions":{"FullText":"e"},)"
       R"("HumanExposureAndEmergencyMeasuress":{},"ContainmentAndCleaningUp":{},"AdditionalInfo":{}})",
       R"({"AdditionalInfo":{},"ContainmentAndCleaningUp":{},"EnvironmentalPrecautions":{"FullText":"e"},)"
       R"("HumanExposureAndEmergencyMeasuress":{},"SecondaryDisasterPreventionMeasures":{}})"},
  });
  // A bare null is refused even though null in any slot means absent. An error from an already
  // parsed value carries no line and column.
  EXPECT_EQ(record_from_value<AccidentalReleaseMeasures>(Value(nullptr)).error().display(),
            "invalid type: null, expected struct AccidentalReleaseMeasures");
}

// The human record's first slot is the lenient FullText, so an empty array gets past it and the
// length error counts 1. In the positional case, "a" and "b" fill FullText and GeneralMeasures in
// that order.
TEST(AccidentalRelease, MemberRecords) {
  // In containment, the lenient FullText joins ["a","b"] with a line break, while the plain
  // Containment keeps its empty string. Both personnel records put PersonalProtectionEquipment in
  // slot 0 and EmergencyProcedures in slot 1. A third slot is trailing text on the text road and
  // an overlong array on the value road.
  check_roads({
      {human, "[]",
       "invalid length 1, expected struct AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuress with 5 "
       "elements at line 1 column 2"},
      {human, R"(["a","b",null,null,null])", R"({"FullText":"a","GeneralMeasures":"b"})"},
      {human, R"({"ForEmergencyResponders":{},"GeneralMeasures":["g"]})",
       "invalid type: sequence, expected a string at line 1 column 47"},
      {human, R"({"ForEmergencyResponders":{},"ForNonEmergencyPersonnel":{"EmergencyProcedures":"e"},"AdditionalInfo":{}})",
       R"({"AdditionalInfo":{},"ForEmergencyResponders":{},"ForNonEmergencyPersonnel":{"EmergencyProcedures":"e"}})"},
      {containment, "[]",
       "invalid length 1, expected struct AccidentalReleaseMeasuresContainmentAndCleaningUp with 6 elements at line "
       "1 column 2"},
      {containment, R"({"FullText":["a","b"],"Containment":"","ForLargeQuantity":"l","CleaningUp":"c",)"
                    R"("ForSmallQuantity":"s","AdditionalInfo":{}})",
       R"({"AdditionalInfo":{},"CleaningUp":"c","Containment":"","ForLargeQuantity":"l","ForSmallQuantity":"s",)"
       R"("FullText":"a\nb"})"},
      {containment, R"({"FullText":"","ForSmallQuantity":["a"]})",
       "invalid type: sequence, expected a string at line 1 column 34"},
      // The two personnel records: one layout, no lenient field, their own names.
      {responders, R"(["p"])",
       "invalid length 1, expected struct "
       "AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForEmergencyResponders with 2 elements at line 1 "
       "column 5"},
      {non_emergency, R"(["p"])",
       "invalid length 1, expected struct "
       "AccidentalReleaseMeasuresHumanExposureAndEmergencyMeasuressForNonEmergencyPersonnel with 2 elements at line "
       "1 column 5"},
      {responders, R"(["p","e","x"])", "trailing characters at line 1 column 10",
       "invalid length 3, expected fewer elements in array"},
      {non_emergency, R"(["p","e"])", R"({"EmergencyProcedures":"e","PersonalProtectionEquipment":"p"})"},
      {non_emergency, R"({"PersonalProtectionEquipment":["a"]})",
       "invalid type: sequence, expected a string at line 1 column 31"},
  });
}
