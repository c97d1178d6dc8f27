/*
 * Tests validate_datasheet and its helper predicates. Most cases start from one sheet that draws
 * no line, apply a JSON merge patch, read the result back as an SdsRoot and compare the full
 * ordered list of lines. Each case therefore checks both which checks fire and that no other check
 * does. A mixed sheet shows that lines come grouped by check, not by section. Table tests then pin
 * the helpers for dates, placeholders, dimensionless item names, packing groups, string collection
 * and units.
 */
#include "checks/validator.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "records/root.hpp"

namespace trelvik {
namespace {

using ::testing::ElementsAreArray;
using ::testing::IsEmpty;
using Lines = std::vector<std::string>;

// A sheet that passes every check; each case below changes it in one place.
const Value& clean_sheet() {
  // Parsed once into a function-local static and copied before patching, so every case starts from
  // the same tree. All sixteen sections are present and pass. For example,
  // ToxicologicalInformation holds one empty object, because an empty array draws its own line,
  // and the H319 statement comes with a classification, a pictogram and a signal word so the
  // labelling checks stay quiet.
  static const Value sheet = Value::parse(R"({
    "Datasheet": {"IssueDate": "2024-01-15", "RevisionDate": ["2024/03/01"]},
    "Identification": {
      "TradeProductIdentity": {"TradeNameJP": "アセトン", "TradeNameEN": "Acetone"},
      "SupplierInformation": {"CompanyName": "Example Chemicals"}
    },
    "HazardIdentification": {
      "Classification": {"HealthEffect": {"EyeDamageOrIrritation": "Category 2"}},
      "HazardLabelling": {
        "HazardPictogram": ["GHS07"],
        "SignalWord": "Warning",
        "HazardStatement": [{"HazardStatementCode": "H319", "FullText": "Causes serious eye irritation"}],
        "PrecautionaryStatements": {
          "Prevention": [{"PrecautionaryStatementCode": "P264"}],
          "Response": [{"PrecautionaryStatementCode": "P305+P351+P338"}],
          "Disposal": [{"PrecautionaryStatementCode": "P501"}]
        }
      }
    },
    "Composition": {"CompositionAndConcentration": [{
      "SubstanceIdentifiers": {
        "SubstanceNames": {"IupacName": "propan-2-one"},
        "SubstanceIdentity": {"CASno": {"FullText": ["67-64-1"]}}
      },
      "Concentration": {"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 99.5}, "Unit": "%"}}
    }]},
    "FirstAidMeasures": {},
    "FireFightingMeasures": {},
    "AccidentalReleaseMeasures": {},
    "HandlingAndStorage": {},
    "ExposureControlPersonalProtection": {},
    "PhysicalChemicalProperties": {
      "MeltingPointRelated": [{"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": -95}, "Unit": "°C"}}]
    },
    "StabilityReactivity": {"StabilityDescription": "Stable under normal conditions."},
    "ToxicologicalInformation": [{}],
    "EcologicalInformation": [{}],
    "DisposalConsiderations": {},
    "TransportInformation": {"InternationalRegulations": [{"RegulationName": [
      {"UnNo": "1090", "ProperShippingName": "ACETONE", "PackingGroup": "II"}
    ]}]},
    "RegulatoryInformation": {},
    "OtherInformation": {}
  })");
  return sheet;
}

// The sheet goes through dump and parse_sds_root, so it is read the way a document's JSON is. On a
// parse failure the dumped fixture is printed and an empty SdsRoot is returned, which
// validate_datasheet turns into sixteen not-extracted lines.
SdsRoot read_sheet(const Value& sheet) {
  auto root = parse_sds_root(sheet.dump());
  if (!root) ADD_FAILURE() << "fixture does not read: " << root.error().display() << "\n" << sheet.dump(2);
  return root ? std::move(root).value() : SdsRoot{};
}

// The clean sheet with a JSON merge patch applied (null removes a member).
Lines lines_with(const char* patch) {
  // The copy keeps the static clean sheet unchanged for later cases.
  Value sheet = clean_sheet();
  sheet.merge_patch(Value::parse(patch));
  return validate_datasheet(read_sheet(sheet));
}

TEST(Validator, CleanSheetGivesNoLine) { EXPECT_THAT(validate_datasheet(read_sheet(clean_sheet())), IsEmpty()); }

// With every section absent, the result is exactly one line per section in numeric order, and no
// other check adds a line.
TEST(Validator, EmptySheetGivesOneNotExtractedLinePerSection) {
  EXPECT_THAT(validate_datasheet(SdsRoot{}),
              ElementsAreArray({
                  "Section 1 (Identification): section not extracted — check source document.",
                  "Section 2 (HazardIdentification): section not extracted — check source document.",
                  "Section 3 (Composition): section not extracted — check source document.",
                  "Section 4 (FirstAidMeasures): section not extracted — check source document.",
                  "Section 5 (FireFightingMeasures): section not extracted — check source document.",
                  "Section 6 (AccidentalReleaseMeasures): section not extracted — check source document.",
                  "Section 7 (HandlingAndStorage): section not extracted — check source document.",
                  "Section 8 (ExposureControlPersonalProtection): section not extracted — check source document.",
                  "Section 9 (PhysicalChemicalProperties): section not extracted — check source document.",
                  "Section 10 (StabilityReactivity): section not extracted — check source document.",
                  "Section 11 (ToxicologicalInformation): section not extracted — check source document.",
                  "Section 12 (EcologicalInformation): section not extracted — check source document.",
                  "Section 13 (DisposalConsiderations): section not extracted — check source document.",
                  "Section 14 (TransportInformation): section not extracted — check source document.",
                  "Section 15 (RegulatoryInformation): section not extracted — check source document.",
                  "Section 16 (OtherInformation): section not extracted — check source document.",
              }));
}

// name labels the instance, patch is merged into the clean sheet, and expected is the complete
// ordered list of lines.
struct GroupCase {
  const char* name;
  const char* patch;
  Lines expected;
};

// gtest prints a parameter through PrintTo, so a failing instance shows its case name.
void PrintTo(const GroupCase& c, std::ostream* os) { *os << c.name; }

class ValidatorGroup : public ::testing::TestWithParam<GroupCase> {};

// ElementsAreArray needs the same lines in the same order with nothing extra. The cases show a
// classification counts only when some entry is a real category. Texts such as ' Not classified ',
// '区分外', 'NA', 'n/a', blanks and sentences saying the criteria are not met are ignored, while
// 'STOT SE 3 (narcotic effects)' counts. Only a counted classification makes a missing or empty
// HazardStatement draw its line.
TEST_P(ValidatorGroup, GivesExactlyItsLinesInOrder) {
  EXPECT_THAT(lines_with(GetParam().patch), ElementsAreArray(GetParam().expected));
}

// In a patch, null deletes a member, so 'Section: null' makes that section absent, while an empty
// array stays present and draws 'array is present but empty.' Codes are case folded before lookup,
// so 'h319' and 'p305 + p351 + p338' pass. P-codes are trimmed, so ' p210 ' passes while ' H302'
// fails. Entries without a code are skipped, but an empty code is reported. Duplicate checks fold
// case too and give one line per repeat after the first, even across categories.
const GroupCase GROUP_CASES[] = {
    // ---- 1: section 1 --------------------------------------------------------------------
    {"IdentificationMissing", R"({"Identification": null})",
     {"Section 1 (Identification): section not extracted — check source document."}},
    {"IdentificationEmpty", R"({"Identification": {"TradeProductIdentity": null, "SupplierInformation": null}})",
     {"Section 1 (Identification): no product name (TradeNameJP/TradeNameEN).",
      "Section 1 (Identification): SupplierInformation is missing."}},
    {"NoNamesButSupplier",
     R"({"Identification": {"TradeProductIdentity": {"TradeNameJP": null, "TradeNameEN": null}}})",
     {"Section 1 (Identification): no product name (TradeNameJP/TradeNameEN)."}},
    {"NamesButNoSupplier", R"({"Identification": {"SupplierInformation": null}})",
     {"Section 1 (Identification): SupplierInformation is missing."}},
    {"EmptyNameIsPresentButAPlaceholder",
     R"({"Identification": {"TradeProductIdentity": {"TradeNameJP": "", "TradeNameEN": null}}})",
     {"Section 1 (Identification.TradeNameJP): value '' looks like a placeholder."}},

    // ---- 2: section 2 and its codes ---------------------------------------------------------
    {"HazardIdentificationMissing", R"({"HazardIdentification": null})",
     {"Section 2 (HazardIdentification): section not extracted — check source document."}},
    {"NeitherClassificationNorLabelling",
     R"({"HazardIdentification": {"Classification": null, "HazardLabelling": null, "AdditionalInfo": {}}})",
     {"Section 2 (HazardIdentification): neither Classification nor HazardLabelling extracted."}},
    {"UnknownCodes", R"({"HazardIdentification": {"HazardLabelling": {
        "HazardStatement": [
          {"HazardStatementCode": "h319"}, {"HazardStatementCode": " H302"}, {"HazardStatementCode": "H302+H312"},
          {"HazardStatementCode": ""}, {"FullText": "entry without a code"}, {"HazardStatementCode": "H999"}],
        "PrecautionaryStatements": {
          "Prevention": [{"PrecautionaryStatementCode": " p210 "}, {"PrecautionaryStatementCode": "P998"}],
          "Response": [{"PrecautionaryStatementCode": "p305 + p351 + p338"}, {"PrecautionaryStatementCode": "P301+"}],
          "Storage": [{"FullText": "no code"}],
          "Disposal": [{"PrecautionaryStatementCode": "P999"}]}}}})",
     {"Section 2 (HazardStatement): unknown H-code ' H302'",
      "Section 2 (HazardStatement): unknown H-code 'H302+H312'", "Section 2 (HazardStatement): unknown H-code ''",
      "Section 2 (HazardStatement): unknown H-code 'H999'",
      "Section 2 (PrecautionaryStatement): unknown P-code 'P998'",
      "Section 2 (PrecautionaryStatement): unknown P-code 'P301+'",
      "Section 2 (PrecautionaryStatement): unknown P-code 'P999'"}},

    // ---- 3: section 3 and CAS numbers ---------------------------------------------------------
    {"CompositionMissing", R"({"Composition": null})",
     {"Section 3 (Composition): section not extracted — check source document."}},
    {"CompositionEntriesEmpty", R"({"Composition": {"CompositionAndConcentration": []}})",
     {"Section 3 (Composition): CompositionAndConcentration is empty."}},
    {"CompositionEntriesAbsent", R"({"Composition": {"CompositionAndConcentration": null, "CompositionType": "x"}})",
     {"Section 3 (Composition): CompositionAndConcentration is empty."}},
    {"BadCasNumbers", R"({"Composition": {"CompositionAndConcentration": [
        {"SubstanceIdentifiers": {"SubstanceNames": {"IupacName": "propan-2-one"},
                                  "SubstanceIdentity": {"CASno": {"FullText": ["67-64-1"]}}}},
        {"SubstanceIdentifiers": {"SubstanceNames": {"GenericName": "water"},
                                  "SubstanceIdentity": {"CASno": {"FullText":
                                      ["7732-18-4", "7732185", " 64-17-5", "64-17-5", "7440-44-0"]}}}}]}})",
     {"Section 3 (Composition[1]): CAS check digit mismatch '7732-18-4' (expected check digit 5, source has 4)",
      R"(Section 3 (Composition[1]): invalid CAS format '7732185' (expected \d{2,7}-\d{2}-\d))",
      R"(Section 3 (Composition[1]): invalid CAS format ' 64-17-5' (expected \d{2,7}-\d{2}-\d))"}},

    // ---- 4: sections 4 to 16 ------------------------------------------------------------------
    {"LaterSections", R"({"FirstAidMeasures": null, "ExposureControlPersonalProtection": null,
        "PhysicalChemicalProperties": null, "StabilityReactivity": {"StabilityDescription": null},
        "ToxicologicalInformation": [], "EcologicalInformation": null, "DisposalConsiderations": null,
        "TransportInformation": null, "OtherInformation": null})",
     {"Section 4 (FirstAidMeasures): section not extracted — check source document.",
      "Section 8 (ExposureControlPersonalProtection): section not extracted — check source document.",
      "Section 9 (PhysicalChemicalProperties): section not extracted — check source document.",
      "Section 10 (StabilityReactivity): neither StabilityDescription nor ReactivityDescription extracted.",
      "Section 11 (ToxicologicalInformation): array is present but empty.",
      "Section 12 (EcologicalInformation): section not extracted — check source document.",
      "Section 13 (DisposalConsiderations): section not extracted — check source document.",
      "Section 14 (TransportInformation): section not extracted — check source document.",
      "Section 16 (OtherInformation): section not extracted — check source document."}},
    {"MiddleSections", R"({"FireFightingMeasures": null, "AccidentalReleaseMeasures": null,
        "HandlingAndStorage": null, "StabilityReactivity": null, "EcologicalInformation": [],
        "RegulatoryInformation": null})",
     {"Section 5 (FireFightingMeasures): section not extracted — check source document.",
      "Section 6 (AccidentalReleaseMeasures): section not extracted — check source document.",
      "Section 7 (HandlingAndStorage): section not extracted — check source document.",
      "Section 10 (StabilityReactivity): section not extracted — check source document.",
      "Section 12 (EcologicalInformation): array is present but empty.",
      "Section 15 (RegulatoryInformation): section not extracted — check source document."}},
    {"ReactivityAloneIsEnough",
     R"({"StabilityReactivity": {"StabilityDescription": null, "ReactivityDescription": ""}})", {}},

    // ---- 5: dates -----------------------------------------------------------------------------
    {"Dates", R"({"Datasheet": {"IssueDate": "R6.1.1",
        "RevisionDate": ["15/01/2024", "3024-01-01", "20240115", "令和6年1月", "12345", ""]}})",
     {"Datasheet.IssueDate 'R6.1.1' does not look like a valid date.",
      "Datasheet.RevisionDate '3024-01-01' does not look like a valid date.",
      "Datasheet.RevisionDate '12345' does not look like a valid date.",
      "Datasheet.RevisionDate '' does not look like a valid date."}},

    // ---- 6: placeholder names ---------------------------------------------------------------
    {"PlaceholderNames",
     R"({"Identification": {"TradeProductIdentity": {"TradeNameJP": "製品名", "TradeNameEN": " Unknown "}}})",
     {"Section 1 (Identification.TradeNameJP): value '製品名' looks like a placeholder.",
      "Section 1 (Identification.TradeNameEN): value ' Unknown ' looks like a placeholder."}},

    // ---- 7: concentrations ------------------------------------------------------------------
    {"Concentrations", R"({"Composition": {"CompositionAndConcentration": [
        {"Concentration": {"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 150}, "Unit": "%"}}},
        {"Concentration": {"NumericRangeWithUnitAndQualifier":
            {"LowerValue": {"Value": 0}, "UpperValue": {"Value": 100}, "Unit": "wt%"}}},
        {"Concentration": {"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 150}, "Unit": "mg/kg"}}},
        {"Concentration": {"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": -1}, "Unit": "%"}}},
        {"Concentration": {"NumericRangeWithUnitAndQualifier":
            {"UpperValue": {"Value": 100.5}, "LowerValue": {"Value": -5}, "ExactValue": {"Value": 101}, "Unit": "vol %"}}},
        {"Concentration": {"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 1e21}, "Unit": "%"}}},
        {"Concentration": {"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": -0.0000001}, "Unit": "%"}}},
        {"Concentration": {"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 250}}}}]}})",
     {"Section 3 (Composition[0]): concentration 150% is outside the valid range 0-100.",
      "Section 3 (Composition[3]): concentration -1% is outside the valid range 0-100.",
      "Section 3 (Composition[4]): concentration 101% is outside the valid range 0-100.",
      "Section 3 (Composition[4]): concentration -5% is outside the valid range 0-100.",
      "Section 3 (Composition[4]): concentration 100.5% is outside the valid range 0-100.",
      "Section 3 (Composition[5]): concentration 1000000000000000000000% is outside the valid range 0-100.",
      "Section 3 (Composition[6]): concentration -0.0000001% is outside the valid range 0-100."}},

    // ---- 8: classification without hazard statements -----------------------------------------
    {"ClassificationWithoutLabelling", R"({"HazardIdentification": {"HazardLabelling": null}})",
     {"Section 2 (HazardIdentification): Classification is present but HazardStatement is absent — verify "
      "labelling completeness."}},
    {"ClassificationWithEmptyStatements", R"({"HazardIdentification": {"HazardLabelling": {"HazardStatement": []}}})",
     {"Section 2 (HazardIdentification): Classification is present but HazardStatement is absent — verify "
      "labelling completeness."}},
    {"NotClassifiedTextsOnly", R"({"HazardIdentification": {"HazardLabelling": null, "Classification": {
        "HealthEffect": {"EyeDamageOrIrritation": " Not classified ", "SkinCorrosionIrritation": "区分外",
                         "Carcinogenicity": "   "},
        "EnvironmentalEffect": {"AquaticToxicityAcute": "NOT APPLICABLE"}}}})",
     {}},
    {"NarcoticEffectsIsARealClassification", R"j({"HazardIdentification": {"HazardLabelling": null,
        "Classification": {"HealthEffect": {"EyeDamageOrIrritation": null,
            "SpecificTargetOrganSE": [{"Category": "STOT SE 3 (narcotic effects)"}]}}}})j",
     {"Section 2 (HazardIdentification): Classification is present but HazardStatement is absent — verify "
      "labelling completeness."}},
    {"DoesNotMeetTheCriteria", R"({"HazardIdentification": {"HazardLabelling": {"HazardStatement": []},
        "Classification": {"HealthEffect": {"EyeDamageOrIrritation": null, "AdditionalInfo": {"FullText": ["This product does not meet the criteria for classification in any hazard class according to Regulation (EC) No 1272/2008."]}}}}})",
     {}},
    {"NotClassifiedSentencesAndWholeWordNa", R"({"HazardIdentification": {"HazardLabelling": null,
        "Classification": {
          "PhysicochemicalEffect": {"FlammableLiquids": "NA", "Explosives": "Not a hazardous substance or mixture."},
          "HealthEffect": {"EyeDamageOrIrritation": "n/a", "SkinCorrosionIrritation": "No classification required",
                           "Carcinogenicity": "Not subject to classification", "AspirationHazard": "Not hazardous"},
          "EnvironmentalEffect": {"AquaticToxicityAcute": "区分に該当しない",
                                  "AquaticToxicityChronic": "GHS分類基準に該当しない"}}}})",
     {}},

    // ---- 9: labelling completeness ------------------------------------------------------------
    {"IncompleteLabelling", R"({"HazardIdentification": {"Classification": null,
        "HazardLabelling": {"HazardPictogram": [], "SignalWord": "\u3000 "}}})",
     {"[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but HazardPictogram is empty — GHS labelling "
      "incomplete.",
      "[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but SignalWord is missing — GHS labelling "
      "incomplete.",
      "[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but Classification is missing — MHLW format "
      "requires both."}},
    {"AbsentPictogramAndSignalWord",
     R"({"HazardIdentification": {"HazardLabelling": {"HazardPictogram": null, "SignalWord": null}}})",
     {"[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but HazardPictogram is empty — GHS labelling "
      "incomplete.",
      "[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but SignalWord is missing — GHS labelling "
      "incomplete."}},

    // ---- 10: CAS and name pairing -----------------------------------------------------------
    {"CasAndNamePairing", R"({"Composition": {"CompositionAndConcentration": [
        {"SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": ["7732-18-5"]}}}},
        {"SubstanceIdentifiers": {"SubstanceNames": {"CasInventoryName": "Water", "IupacName": " "},
                                  "SubstanceIdentity": {"CASno": {"FullText": "7732-18-5"}}}},
        {"SubstanceIdentifiers": {"SubstanceNames": {"IupacName": "oxidane"}}},
        {"Concentration": {}},
        {"SubstanceIdentifiers": {"CommonName": {"OtherName": ["", "Water"]}, "SubstanceIdentity": {"CASno": {}}}},
        {"SubstanceIdentifiers": {"CommonName": {"OtherName": ["Water"]},
                                  "SubstanceIdentity": {"CASno": {"FullText": ["7732-18-5"]}}}},
        {"SubstanceIdentifiers": {"CBI": true}}]}})",
     {"[HIGH][S3-CAS-WITHOUT-NAME] Section 3 (Composition[0]): CAS number present but substance name is missing.",
      "[HIGH][S3-CAS-WITHOUT-NAME] Section 3 (Composition[1]): CAS number present but substance name is missing.",
      "[HIGH][S3-NAME-WITHOUT-CAS] Section 3 (Composition[2]): substance name present but CAS number is missing.",
      "[HIGH][S3-NAME-WITHOUT-CAS] Section 3 (Composition[4]): substance name present but CAS number is missing."}},

    // ---- 11: UN numbers -----------------------------------------------------------------------
    {"GoodsWithoutPackingGroup", R"({"TransportInformation": {"InternationalRegulations": [
        {"RegulationName": [
          {"TransportationType": "IMDG", "UnNo": "UN1950", "ProperShippingName": "AEROSOLS"},
          {"TransportationType": "IATA", "UnNo": "UN1013", "ProperShippingName": "Carbon dioxide",
           "FullText": "Class 2.2"},
          {"TransportationType": "ADR", "UnNo": "UN1170", "ProperShippingName": "ETHANOL", "FullText": "Class 3"}]}]}})",
     {"[HIGH][S14-UN-INCOMPLETE] Section 14: UN No. 'UN1170' present but PackingGroup is missing."}},
    {"UnNumbers", R"({"TransportInformation": {"InternationalRegulations": [
        {"RegulationName": [{"UnNo": "1090"}, {"UnNo": " ", "PackingGroup": "II"}]},
        {"MarinePollutant": "no"},
        {"RegulationName": [{"UnNo": "UN1993", "ProperShippingName": "FLAMMABLE LIQUID, N.O.S.", "PackingGroup": " "}]}],
      "DomesticRegulations": [{"LegislationName": "x"}]}})",
     {"[HIGH][S14-UN-INCOMPLETE] Section 14: UN No. '1090' present but ProperShippingName is missing.",
      "[HIGH][S14-UN-INCOMPLETE] Section 14: UN No. '1090' present but PackingGroup is missing.",
      "[HIGH][S14-UN-INCOMPLETE] Section 14: UN No. 'UN1993' present but PackingGroup is missing."}},

    // ---- 12: duplicate codes ------------------------------------------------------------------
    {"DuplicateCodes", R"({"HazardIdentification": {"HazardLabelling": {
        "HazardStatement": [{"HazardStatementCode": "H315"}, {"HazardStatementCode": "h315"},
                            {"HazardStatementCode": "H319"}, {"HazardStatementCode": "H315"}],
        "PrecautionaryStatements": {"Prevention": [{"PrecautionaryStatementCode": "P264"}],
                                    "Response": [{"PrecautionaryStatementCode": "p264"}],
                                    "Disposal": [{"PrecautionaryStatementCode": "P501"},
                                                 {"PrecautionaryStatementCode": "P501"}]}}}})",
     {"[MED][S2-DUPLICATE-HCODE] Section 2: H-code 'H315' appears more than once.",
      "[MED][S2-DUPLICATE-HCODE] Section 2: H-code 'H315' appears more than once.",
      "[MED][S2-DUPLICATE-PCODE] Section 2: P-code 'P264' appears more than once.",
      "[MED][S2-DUPLICATE-PCODE] Section 2: P-code 'P501' appears more than once."}},

    // ---- 13: units of physical values -----------------------------------------------------------
    {"DimensionlessValuesNeedNoUnit", R"j({"PhysicalChemicalProperties": {
        "PhValue": [{"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 13.3}}}],
        "Densities": [{"ItemName": "Specific Gravity", "NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 0.79}}}],
        "BoilingPointRelated": [{"ItemName": "Boiling point", "NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 78}}}],
        "PartitionCoefficient": [{"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": -0.31}}}],
        "RelativeVapourDensity": [{"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 1.59}}}],
        "OtherPhysicalChemicalProperty": [
          {"ItemName": "Evaporation rate (butyl acetate = 1)", "NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 1.7}}},
          {"ItemName": "ｐＨ", "NumericRangeWithUnitAndQualifier": {"LowerValue": {"Value": 6}, "UpperValue": {"Value": 8}}},
          {"ItemName": "Phase transition", "NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 12}}}]}})j",
     {"[MED][S9-VALUE-WITHOUT-UNIT] Section 9: numeric physical property value present without a Unit — add unit "
      "(e.g. \"°C\", \"kPa\", \"g/cm³\").",
      "[MED][S9-VALUE-WITHOUT-UNIT] Section 9: numeric physical property value present without a Unit — add unit "
      "(e.g. \"°C\", \"kPa\", \"g/cm³\")."}},
    {"ValuesWithoutUnit", R"({"PhysicalChemicalProperties": {
        "MeltingPointRelated": [{"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": -95}}}],
        "BoilingPointRelated": [{"NumericRangeWithUnitAndQualifier":
            {"ExactValue": {"Value": 56}, "AdditionalInfo": {"ItemName": "at 101.3 kPa"}}}],
        "FlashPoint": [{"NumericRangeWithUnitAndQualifier": {"LowerValue": {"Value": -20}, "Unit": "  "}}]}})",
     {"[MED][S9-VALUE-WITHOUT-UNIT] Section 9: numeric physical property value present without a Unit — add unit "
      "(e.g. \"°C\", \"kPa\", \"g/cm³\").",
      "[MED][S9-VALUE-WITHOUT-UNIT] Section 9: numeric physical property value present without a Unit — add unit "
      "(e.g. \"°C\", \"kPa\", \"g/cm³\")."}},
};

// Each case name becomes the suffix of the test name. The concentration case shows units '%',
// 'wt%' and 'vol %' are checked while 'mg/kg' and a missing unit are not. 0 and 100 pass. The
// exact, lower and upper values are reported in that order whatever their JSON order. Numbers are
// printed without exponent or trailing zeros, so 1e21 shows all its digits.
INSTANTIATE_TEST_SUITE_P(Groups, ValidatorGroup, ::testing::ValuesIn(GROUP_CASES),
                         [](const auto& info) { return std::string(info.param.name); });

// One sheet that trips nearly every group: the lines come group by group, in group order.
TEST(Validator, MixedSheetGivesGroupsInOrder) {
  // Each field trips one check. The supplier is missing. 'H3O2', written with a letter O, is both
  // unknown and repeated. 'P405+' has an empty part. 64-17-6 has a wrong check digit and no name.
  // 120.25 is above 100. Densities has no ItemName and no unit. The UN entry lacks a shipping
  // name, and ToxicologicalInformation is empty. Sections 9, 10, 12 and 14 are supplied, and
  // ReactivityDescription alone satisfies section 10.
  const Value sheet = Value::parse(R"({
    "Datasheet": {"IssueDate": "unknown"},
    "Identification": {"TradeProductIdentity": {"TradeNameEN": "N/A"}},
    "HazardIdentification": {"HazardLabelling": {
      "HazardStatement": [{"HazardStatementCode": "H3O2"}, {"HazardStatementCode": "H3O2"}],
      "PrecautionaryStatements": {"Storage": [{"PrecautionaryStatementCode": "P405+"}]}}},
    "Composition": {"CompositionAndConcentration": [{
      "SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": ["64-17-6"]}}},
      "Concentration": {"NumericRangeWithUnitAndQualifier": {"UpperValue": {"Value": 120.25}, "Unit": "%"}}}]},
    "PhysicalChemicalProperties": {"Densities": [{"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 0.79}}}]},
    "StabilityReactivity": {"ReactivityDescription": "None known."},
    "ToxicologicalInformation": [],
    "EcologicalInformation": [{}],
    "TransportInformation": {"InternationalRegulations": [{"RegulationName": [{"UnNo": "1170", "PackingGroup": "II"}]}]}
  })");
  // Lines are grouped by check rather than by section. First come the section-numbered structural
  // and code lines from 1 to 16. Then come dates, placeholders and concentrations. Then the HIGH
  // lines for labelling, CAS and name pairing, and UN numbers. Last are the MED lines for
  // duplicates and units. So the section 3 concentration line follows the section 16 line, and the
  // duplicate H-code line follows the section 14 line.
  EXPECT_THAT(
      validate_datasheet(read_sheet(sheet)),
      ElementsAreArray({
          "Section 1 (Identification): SupplierInformation is missing.",
          "Section 2 (HazardStatement): unknown H-code 'H3O2'",
          "Section 2 (HazardStatement): unknown H-code 'H3O2'",
          "Section 2 (PrecautionaryStatement): unknown P-code 'P405+'",
          "Section 3 (Composition[0]): CAS check digit mismatch '64-17-6' (expected check digit 5, source has 6)",
          "Section 4 (FirstAidMeasures): section not extracted — check source document.",
          "Section 5 (FireFightingMeasures): section not extracted — check source document.",
          "Section 6 (AccidentalReleaseMeasures): section not extracted — check source document.",
          "Section 7 (HandlingAndStorage): section not extracted — check source document.",
          "Section 8 (ExposureControlPersonalProtection): section not extracted — check source document.",
          "Section 11 (ToxicologicalInformation): array is present but empty.",
          "Section 13 (DisposalConsiderations): section not extracted — check source document.",
          "Section 15 (RegulatoryInformation): section not extracted — check source document.",
          "Section 16 (OtherInformation): section not extracted — check source document.",
          "Datasheet.IssueDate 'unknown' does not look like a valid date.",
          "Section 1 (Identification.TradeNameEN): value 'N/A' looks like a placeholder.",
          "Section 3 (Composition[0]): concentration 120.25% is outside the valid range 0-100.",
          "[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but HazardPictogram is empty — GHS labelling "
          "incomplete.",
          "[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but SignalWord is missing — GHS labelling "
          "incomplete.",
          "[HIGH][S2-GHS-INCOMPLETE] Section 2: HazardStatement present but Classification is missing — MHLW format "
          "requires both.",
          "[HIGH][S3-CAS-WITHOUT-NAME] Section 3 (Composition[0]): CAS number present but substance name is missing.",
          "[HIGH][S14-UN-INCOMPLETE] Section 14: UN No. '1170' present but ProperShippingName is missing.",
          "[MED][S2-DUPLICATE-HCODE] Section 2: H-code 'H3O2' appears more than once.",
          "[MED][S9-VALUE-WITHOUT-UNIT] Section 9: numeric physical property value present without a Unit — add "
          "unit (e.g. \"°C\", \"kPa\", \"g/cm³\").",
      }));
}

// Item names as real sheets write them, in the three languages of the product.
TEST(Validator, DimensionlessItemNames) {
  // Matching covers pH, relative density, specific gravity, vapour density, partition coefficient,
  // log Pow, Kow and P, evaporation rate and refractive index, in Japanese and both Chinese
  // scripts too, with full-width letters and doubled spaces allowed. 'Phase', 'Phosphorus content'
  // and 'Alpha' show a bare 'ph' letter pair is not enough. The group cases add that a Densities
  // entry without ItemName still needs a unit, while PhValue, PartitionCoefficient and
  // RelativeVapourDensity entries do not.
  const struct {
    const char* name;
    bool dimensionless;
  } cases[] = {
      {"pH", true},
      {"pH (1% aqueous solution, 20 °C)", true},
      {"ｐＨ", true},
      {"pH値", true},
      {"Relative density (water = 1)", true},
      {"Specific  Gravity", true},
      {"Vapor density (air=1)", true},
      {"Partition coefficient: n-octanol/water", true},
      {"log Pow", true},
      {"Log Kow", true},
      {"log P(o/w)", true},
      {"Evaporation rate (nBuAc = 1)", true},
      {"Refractive index nD20", true},
      {"比重（相対密度）", true},
      {"蒸気比重（空気＝１）", true},
      {"オクタノール／水分配係数", true},
      {"蒸発速度（酢酸ブチル＝1）", true},
      {"屈折率", true},
      {"相对密度（水=1）", true},
      {"正辛醇/水分配系数", true},
      {"蒸发速率", true},
      {"折射率", true},
      {"相對密度", true},
      {"Density", false},
      {"Bulk density", false},
      {"Phase", false},
      {"Phosphorus content", false},
      {"Alpha", false},
      {"Boiling point", false},
      {"密度", false},
      {"沸点", false},
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_dimensionless_item_name(c.name), c.dimensionless) << c.name;
}

// Transport entries as real sheets write them: which show goods without a packing group.
TEST(Validator, GoodsWithoutPackingGroup) {
  // True means the goods need no packing group. That holds for class 2 divisions or class 7 when
  // the texts state the class, in English, Japanese or Chinese wording and with full-width digits.
  // It also holds for UN 1950 and 2037 with no texts, written with or without 'UN', a space or
  // full-width letters. Other classes, 'Class 22' and the five-digit 'UN19500' give false. The
  // class must be labelled, so the '2' in 'Classification 2 of the sheet' does not count.
  const struct {
    const char* un_no;
    std::vector<std::string> texts;
    bool none;
  } cases[] = {
      {"UN1950", {}, true},
      {"UN 1950", {"AEROSOLS, flammable"}, true},
      {"ＵＮ２０３７", {}, true},
      {"2037", {}, true},
      {"UN1075", {"PETROLEUM GASES, LIQUEFIED", "Class 2.1"}, true},
      {"UN1013", {"Classes: 2.2 (5.1)"}, true},
      {"UN1005", {"Hazard Class/Division: 2.3"}, true},
      {"UN2911", {"Class 7"}, true},
      {"UN1072", {"国連分類：クラス 2.2"}, true},
      {"UN1049", {"クラス２．１"}, true},
      {"UN1965", {"运输危险性类别：第2类 压缩气体和液化气体"}, true},
      {"UN1049", {"聯合國分類：第2.1類"}, true},
      {"UN1170", {"Class 3"}, false},
      {"UN1170", {"ETHANOL", "3", "II"}, false},
      {"UN1789", {"Class 8", "Subsidiary hazard: none"}, false},
      {"UN1090", {"国連分類：3"}, false},
      {"UN3082", {"Class 9", "Classification 2 of the sheet"}, false},
      {"UN1993", {"クラス3"}, false},
      {"UN1830", {"第8类"}, false},
      {"UN19500", {}, false},
      {"UN2031", {"Class 22"}, false},
  };
  // In the UN group cases, a blank UnNo is skipped and a blank PackingGroup counts as missing.
  // When both are lacking, the ProperShippingName line comes before the PackingGroup line.
  for (const auto& c : cases) EXPECT_EQ(has_no_packing_group(c.un_no, c.texts), c.none) << c.un_no;
}

// Accepted forms include ISO and day-first dates, an eight-digit run, a bare four-digit year even
// with spaces or inside other text, and an era date with ASCII digits before 年. Rejected are the
// years 3024 and 0999, runs of five or nine digits, 'R6.1.1', blank text, a lone 年 and full-width
// digits.
TEST(Validator, LooksLikeDate) {
  const struct {
    const char* text;
    bool date;
  } cases[] = {
      {"2024-01-15", true}, {"15/01/2024", true},  {"20240115", true},     {"令和6年1月", true},
      {" 1999 ", true},     {"Rev. 2 (2023)", true}, {"R6.1.1", false},     {"3024-01-01", false},
      {"12345", false},     {"", false},           {"   ", false},        {"年", false},
      {"２０２４年", false},  // full-width digits are not ASCII digits
      {"202401150", false}, {"0999-01-01", false},
  };
  for (const auto& c : cases) EXPECT_EQ(looks_like_date(c.text), c.date) << '"' << c.text << '"';
}

// The whole value is judged after trimming, U+3000 included. 'N/A', 'NA', 'PRODUCT', '製品名' and the
// empty string count as placeholders. 'n.a.' does not, and neither do values that only begin with
// a placeholder word, such as 'unknown product' or 'product 1'.
TEST(Validator, IsPlaceholderValue) {
  const struct {
    const char* text;
    bool placeholder;
  } cases[] = {
      {"", true},         {" Unknown ", true}, {"N/A", true},      {"NA", true},
      {"\u3000製品名", true}, {"Chemical Substance", true}, {"PRODUCT", true},
      {"Acetone", false}, {"n.a.", false},     {"unknown product", false}, {"product 1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_placeholder_value(c.text), c.placeholder) << '"' << c.text << '"';
}

// Strings are appended after what the vector already holds, depth first, with members visited in
// key order. Here that is alphabetical, so 'v' under key a comes before the array under b, and
// inside the nested object 'w' comes before 'y'. Numbers, null and booleans add nothing.
TEST(Validator, CollectJsonStringsWalksValuesInOrder) {
  const Value v = Value::parse(R"({"b": ["x", 1, null, {"z": "y", "a": "w"}], "a": "v", "c": true})");
  std::vector<std::string> out{"kept"};
  collect_json_strings(v, out);
  EXPECT_THAT(out, ElementsAreArray({"kept", "v", "x", "w", "y"}));
}

// An ExactValue key with no Unit is enough for one line.
TEST(Validator, UnitLineIsExact) {
  Lines lines;
  check_values_have_units(Value::parse(R"({"ExactValue": 1})"), lines);
  ASSERT_EQ(lines.size(), 1u);
  // The message is compared by byte length. '—', '°' and '³' each take more than one byte in
  // UTF-8.
  EXPECT_EQ(lines[0].size(), 138u);
}

// Every object in the tree is judged on its own. It draws a line when it has an ExactValue,
// LowerValue or UpperValue key, whatever that key's value, unless it has a non-blank string Unit
// or an AdditionalInfo key, even a null one. U+3000 counts as blank. In the nested case, the outer
// object with an empty Unit, its inner object and the object inside x give 3 lines. Plain strings
// give none.
TEST(Validator, CheckValuesHaveUnitsJudgesEveryObject) {
  const struct {
    const char* tree;
    std::size_t lines;
  } cases[] = {
      {R"({"ExactValue": {"Value": 1}, "Unit": "°C"})", 0},
      {R"({"ExactValue": null})", 1},            // the key counts, whatever its value
      {R"({"UpperValue": {}, "Unit": 5})", 1},  // a unit that is not a string
      {R"({"LowerValue": {}, "Unit": "\u3000"})", 1},
      {R"({"LowerValue": {}, "AdditionalInfo": null})", 0},
      {R"({"Value": 3})", 0},
      {R"([{"ExactValue": 1}, [{"UpperValue": 2}], "ExactValue"])", 2},
      // An object with a value holding another one without a unit: both are judged.
      {R"({"ExactValue": {"ExactValue": 1}, "Unit": "", "x": [{"LowerValue": 0}]})", 3},
      {R"("ExactValue")", 0},
  };
  for (const auto& c : cases) {
    Lines lines;
    check_values_have_units(Value::parse(c.tree), lines);
    EXPECT_EQ(lines.size(), c.lines) << c.tree;
  }
}

}  // namespace
}  // namespace trelvik
