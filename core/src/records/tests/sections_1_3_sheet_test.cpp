// A sheet holding sections 1 to 3: read from text through the root, written, pruned and
// printed; and the same sections read one by one from the parsed value, as the LLM reply
// reader does, giving the same records.
#include <gtest/gtest.h>

#include <string>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/root.hpp"

using namespace trelvik;

namespace {

// A sheet with sections 1 to 3 that mixes the keyed and positional forms with empty and blank
// values, so one pass tests reading, pruning and printing. The first "HazardStatement" entry is
// positional, and its lenient text array has an empty middle item. "SpecificTargetOrganSE" is a
// single object. The second "EmergencyContact" and "HazardStatement" entries carry nothing worth
// keeping.
const char* const SHEET = R"({
  "Identification": {
    "TradeProductIdentity": {"TradeNameJP": "", "TradeNameEN": "Ethanol 99", "ProductNoUser": ["ABC-123"]},
    "SupplierInformation": {"CompanyName": "Trelvik KK", "Phone": " ",
      "EmergencyContact": [{"Phone": "03-0000-0000", "WorkingHours": "24h"}, {}]},
    "UseAndUseAdvisedAgainst": {"Use": [], "UseAdvisedAgainst": ["none", ""]}
  },
  "HazardIdentification": {
    "Classification": {
      "PhysicochemicalEffect": {"FlammableLiquids": "区分2", "Explosives": "該当区分なし"},
      "HealthEffect": {"SpecificTargetOrganSE": {"Category": "区分3", "TargetOrgan": ["眼", ""]},
        "SpecificTargetOrganRE": []}
    },
    "HazardLabelling": {
      "HazardPictogram": ["GHS02"], "SignalWord": "危険",
      "HazardStatement": [["H225", ["引火性の高い液体", "", "および蒸気"]], {"HazardStatementCode": ""}],
      "PrecautionaryStatements": {"Prevention": [{"PrecautionaryStatementCode": "P210"}], "Storage": []}
    }
  },
  "Composition": {
    "CompositionType": "単一物質",
    "CompositionAndConcentration": [{
      "SubstanceIdentifiers": {"SubstanceNames": {"IupacName": "エタノール"},
        "SubstanceIdentity": {"CASno": {"FullText": "64-17-5"}}, "CBI": false},
      "MolecularWeight": 46,
      "Concentration": {"NumericRangeWithUnitAndQualifier": {"ExactValue": {"Value": 99.5}, "Unit": "%"}},
      "gazetteNo": {"CSCL": {"CsclGazetteNo": ["2-202"], "Classification": []}}
    }],
    "ImpuritiesAndStabilizingAdditives": {"isPresent": false, "SubstancesAndConcentration": []}
  }
})";

// The expected pretty print has a two-space indent and keys in ascending byte order at every
// level. Pruning has removed the empty texts, the blank phone, empty lists, empty list items and
// entries left empty, but it kept false booleans such as "CBI" and "isPresent". The positional
// hazard statement is now keyed, with "FullText" joining its non-empty parts by a newline.
// "SpecificTargetOrganSE" comes out as a one-item list, the CAS text as a one-item list, and the
// integer weight 46 as 46.0.
const char* const PRINTED = R"({
  "Composition": {
    "CompositionAndConcentration": [
      {
        "Concentration": {
          "NumericRangeWithUnitAndQualifier": {
            "ExactValue": {
              "Value": 99.5
            },
            "Unit": "%"
          }
        },
        "MolecularWeight": 46.0,
        "SubstanceIdentifiers": {
          "CBI": false,
          "SubstanceIdentity": {
            "CASno": {
              "FullText": [
                "64-17-5"
              ]
            }
          },
          "SubstanceNames": {
            "IupacName": "エタノール"
          }
        },
        "gazetteNo": {
          "CSCL": {
            "CsclGazetteNo": [
              "2-202"
            ]
          }
        }
      }
    ],
    "CompositionType": "単一物質",
    "ImpuritiesAndStabilizingAdditives": {
      "isPresent": false
    }
  },
  "HazardIdentification": {
    "Classification": {
      "HealthEffect": {
        "SpecificTargetOrganSE": [
          {
            "Category": "区分3",
            "TargetOrgan": [
              "眼"
            ]
          }
        ]
      },
      "PhysicochemicalEffect": {
        "Explosives": "該当区分なし",
        "FlammableLiquids": "区分2"
      }
    },
    "HazardLabelling": {
      "HazardPictogram": [
        "GHS02"
      ],
      "HazardStatement": [
        {
          "FullText": "引火性の高い液体\nおよび蒸気",
          "HazardStatementCode": "H225"
        }
      ],
      "PrecautionaryStatements": {
        "Prevention": [
          {
            "PrecautionaryStatementCode": "P210"
          }
        ]
      },
      "SignalWord": "危険"
    }
  },
  "Identification": {
    "SupplierInformation": {
      "CompanyName": "Trelvik KK",
      "EmergencyContact": [
        {
          "Phone": "03-0000-0000",
          "WorkingHours": "24h"
        }
      ]
    },
    "TradeProductIdentity": {
      "ProductNoUser": [
        "ABC-123"
      ],
      "TradeNameEN": "Ethanol 99"
    },
    "UseAndUseAdvisedAgainst": {
      "UseAdvisedAgainst": [
        "none"
      ]
    }
  }
})";

}  // namespace

// Reads the text through the root, writes the record tree to a value, prunes it and prints it. One
// comparison with PRINTED pins all four steps at once, so a mismatch here can come from any of
// them.
TEST(SheetSections1To3, TextReadsWritesPrunesAndPrints) {
  auto root = parse_sds_root(SHEET);
  // The error display is streamed so that a failed read shows its message and position instead of
  // only a false flag.
  ASSERT_TRUE(root.ok()) << root.error().display();
  EXPECT_EQ(print_pretty(prune_empty_values(write_sds_root(root.value()))), PRINTED);
  // Before pruning the empty texts and lists are still there.
  const auto& id = *root->identification;
  // The empty "TradeNameJP" is read as a present empty string, not as absent; only the pruned
  // print drops it.
  EXPECT_EQ(id.trade_product_identity->trade_name_jp, std::optional<std::string>(""));
  // The empty "Use" list is likewise present and empty, not absent.
  EXPECT_EQ(id.use_and_use_advised_against->use, std::optional<std::vector<std::string>>(std::vector<std::string>{}));
  // The integer 46 in the text is held as the floating value 46.0, which is why the print shows
  // 46.0.
  EXPECT_EQ(root->composition->composition_and_concentration->at(0).molecular_weight, 46.0);
}

// Reads each section on its own from the parsed value tree and compares its written value with the
// same section read through the root from text. Nothing is pruned here, so the two roads must
// agree field for field, blanks included.
TEST(SheetSections1To3, SectionsFromTheParsedValueMatchTheTextRoad) {
  auto root = parse_sds_root(SHEET);
  ASSERT_TRUE(root.ok());
  // The value tree is parsed apart from the root read, so moving sections out of it leaves the
  // root's records untouched.
  auto value = parse_json_value(SHEET);
  ASSERT_TRUE(value.ok());
  auto& obj = value.value();

  // Each section key is moved out of the tree once, so no member of the tree is read twice.
  auto id = record_from_value<Identification>(std::move(obj["Identification"]));
  ASSERT_TRUE(id.ok()) << id.error().display();
  EXPECT_EQ(write_record_to_value(id.value()), write_record_to_value(*root->identification));

  auto hazard = record_from_value<HazardIdentification>(std::move(obj["HazardIdentification"]));
  ASSERT_TRUE(hazard.ok()) << hazard.error().display();
  EXPECT_EQ(write_record_to_value(hazard.value()), write_record_to_value(*root->hazard_identification));

  auto composition = record_from_value<Composition>(std::move(obj["Composition"]));
  ASSERT_TRUE(composition.ok()) << composition.error().display();
  EXPECT_EQ(write_record_to_value(composition.value()), write_record_to_value(*root->composition));
}

// Errors raised deep inside a section must come out of the root with their line and column in the
// whole text, and null sections must be accepted by the root.
TEST(SheetSections1To3, SectionErrorsReachTheRoot) {
  // Each entry pairs a whole root text with the expected outcome: "ok" or the error's display
  // text.
  const struct {
    const char* text;
    const char* expected;
  } cases[] = {
      {R"({"Identification": null, "HazardIdentification": null, "Composition": null})", "ok"},
      {R"({"Identification": {"SupplierInformation": {"EmergencyContact": {}}}})",
       "invalid type: map, expected a sequence at line 1 column 64"},
      {R"({"HazardIdentification": {"Classification": "Not classified"}})",
       "invalid type: string \"Not classified\", expected struct HazardIdentificationClassification at line 1 "
       "column 60"},
      {R"({"Composition": {"CompositionAndConcentration": [{"MolecularWeight": "46"}]}})",
       "invalid type: string \"46\", expected f64 at line 1 column 73"},
      {R"({"Composition": {"ImpuritiesAndStabilizingAdditives": {"isPresent": "true"}}})",
       "invalid type: string \"true\", expected a boolean at line 1 column 74"},
  };
  for (const auto& c : cases) {
    // A section that is null or left out reads as absent at the root, as the first case shows.
    auto r = parse_sds_root(c.text);
    EXPECT_EQ(r.ok() ? std::string("ok") : r.error().display(), c.expected) << c.text;
  }
  // The value road refuses a null section (it is read whole, not as an optional member).
  auto hazard = record_from_value<HazardIdentification>(Value(nullptr));
  ASSERT_FALSE(hazard.ok());
  // The value road has no text to point into, so its message has no position suffix.
  EXPECT_EQ(hazard.error().display(), "invalid type: null, expected struct HazardIdentification");
}
