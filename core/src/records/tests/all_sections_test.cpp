// A sheet with all 17 members: read from text, written, pruned and printed; and every
// section read from a parsed value gives what the text road gives.
#include <gtest/gtest.h>

#include <string>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/root.hpp"

using namespace trelvik;

namespace {

// Sets all 17 members, with values chosen to vanish on the way to PRINTED. These include empty
// strings in lists, an empty SubstanceIdentifiers, empty PackagingWaste and Composition lists, and
// a second ecological entry with no members at all.
constexpr const char* SHEET = R"({
  "Datasheet": {"IssueDate": "2024-04-01"},
  "Identification": {"SpecificationNo": ["SPEC-1", ""], "AdditionalInfo": {"ItemName": "品名"}},
  "HazardIdentification": {"AdditionalInfo": {"ItemName": "GHS"}},
  "Composition": {"CompositionType": "mixture", "SubstanceIdentifiers": {}},
  "FirstAidMeasures": {"AdditionalInfo": {"FullText": "call"}},
  "FireFightingMeasures": {"AdditionalInfo": {"ItemName": "fire"}},
  "AccidentalReleaseMeasures": {"AdditionalInfo": {"ItemName": "spill"}},
  "HandlingAndStorage": {"SafeHandling": {"HandlingPrecautions": "avoid heat"}},
  "ExposureControlPersonalProtection": {"AdditionalInfo": {"ItemName": "oel"}},
  "PhysicalChemicalProperties": {"AdditionalInfo": {"ItemName": "phys"}},
  "StabilityReactivity": {"ReactivityDescription": "stable"},
  "ToxicologicalInformation": [{"CompositionType": "substance"}],
  "EcologicalInformation": [
    {"CompositionType": "substance", "PersistenceDegradability": {"RapidDegradability": false},
     "Bioaccumulation": {"LogKoW": 3, "BioconcentrationFactor": {}},
     "EcotoxicologicalInformation": {"AquaticAcuteToxicity": {"Result": [{"ecotoxicityTestInfo":
       {"Dose/Concentration": 0.000001, "Species": "魚類"}}]}}},
    {}
  ],
  "DisposalConsiderations": {"FullText": ["incinerate", ""], "PackagingWaste": []},
  "TransportInformation": {"InternationalRegulations": [{"RegulationName": [{"UnNo": "1170", "PackingGroup": "II"}]}]},
  "RegulatoryInformation": {"OtherLegislation": {"Legislation": [{"LegislationName": "労働安全衛生法",
    "Regulations": [{"RegulationName": "名称等の表示", "Composition": []}]}]}},
  "OtherInformation": {"RevisionInformation": [{"LastUpdateDate": "2024-05-01", "FullText": "初版"}],
    "Desclaimer": " "}
})";

// This is the pruned, pretty-printed sheet. Keys are in ascending byte order at every level with a
// two-space indent, and non-ASCII text is written as is. Integers read into float members print
// with a fraction (3 becomes 3.0), and 0.000001 prints as 1e-6. The single FirstAidMeasures
// FullText string comes back as a one-item list.
constexpr const char* PRINTED = R"({
  "AccidentalReleaseMeasures": {
    "AdditionalInfo": {
      "ItemName": "spill"
    }
  },
  "Composition": {
    "CompositionType": "mixture"
  },
  "Datasheet": {
    "IssueDate": "2024-04-01"
  },
  "DisposalConsiderations": {
    "FullText": "incinerate"
  },
  "EcologicalInformation": [
    {
      "Bioaccumulation": {
        "LogKoW": 3.0
      },
      "CompositionType": "substance",
      "EcotoxicologicalInformation": {
        "AquaticAcuteToxicity": {
          "Result": [
            {
              "ecotoxicityTestInfo": {
                "Dose/Concentration": 1e-6,
                "Species": "魚類"
              }
            }
          ]
        }
      },
      "PersistenceDegradability": {
        "RapidDegradability": false
      }
    }
  ],
  "ExposureControlPersonalProtection": {
    "AdditionalInfo": {
      "ItemName": "oel"
    }
  },
  "FireFightingMeasures": {
    "AdditionalInfo": {
      "ItemName": "fire"
    }
  },
  "FirstAidMeasures": {
    "AdditionalInfo": {
      "FullText": [
        "call"
      ]
    }
  },
  "HandlingAndStorage": {
    "SafeHandling": {
      "HandlingPrecautions": "avoid heat"
    }
  },
  "HazardIdentification": {
    "AdditionalInfo": {
      "ItemName": "GHS"
    }
  },
  "Identification": {
    "AdditionalInfo": {
      "ItemName": "品名"
    },
    "SpecificationNo": [
      "SPEC-1"
    ]
  },
  "OtherInformation": {
    "RevisionInformation": [
      {
        "FullText": "初版",
        "LastUpdateDate": "2024-05-01"
      }
    ]
  },
  "PhysicalChemicalProperties": {
    "AdditionalInfo": {
      "ItemName": "phys"
    }
  },
  "RegulatoryInformation": {
    "OtherLegislation": {
      "Legislation": [
        {
          "LegislationName": "労働安全衛生法",
          "Regulations": [
            {
              "RegulationName": "名称等の表示"
            }
          ]
        }
      ]
    }
  },
  "StabilityReactivity": {
    "ReactivityDescription": "stable"
  },
  "ToxicologicalInformation": [
    {
      "CompositionType": "substance"
    }
  ],
  "TransportInformation": {
    "InternationalRegulations": [
      {
        "RegulationName": [
          {
            "PackingGroup": "II",
            "UnNo": "1170"
          }
        ]
      }
    ]
  }
})";

}  // namespace

TEST(AllSections, ReadWritePrunePrint) {
  auto sheet = parse_sds_root(SHEET);
  ASSERT_TRUE(sheet.ok()) << sheet.error().display();
  // Reads, writes to a generic value, drops empty members, then pretty-prints. The empty second
  // EcologicalInformation entry disappears from the list entirely, and so do the empty lists and
  // identifier record.
  EXPECT_EQ(print_pretty(prune_empty_values(write_sds_root(sheet.value()))), PRINTED);
  // Before pruning the empty values are all written.
  const Value written = write_sds_root(sheet.value());
  // All 17 members are set after reading, so the unpruned value has exactly one key for each.
  EXPECT_EQ(written.size(), 17u);
  // The empty ecological entry survives writing as {}; only pruning removes it.
  EXPECT_EQ(to_compact(written["EcologicalInformation"][1]), "{}");
  // The FullText list was already joined on read, losing its empty string, while the empty
  // PackagingWaste list is still written at this stage.
  EXPECT_EQ(to_compact(written["DisposalConsiderations"]), R"({"FullText":"incinerate","PackagingWaste":[]})");
}

TEST(AllSections, ValueRoadMatchesTextRoad) {
  auto by_text = parse_sds_root(SHEET);
  ASSERT_TRUE(by_text.ok()) << by_text.error().display();
  // A second parse into a generic value; each member is moved out of it and handed to that field's
  // own value reader.
  Value parsed = parse_json_value(SHEET).value();
  const RecordDesc& root = SdsRoot::descriptor();
  ASSERT_EQ(root.fields.size(), 17u);
  for (std::size_t i = 1; i < root.fields.size(); ++i) {
    const FieldDesc& f = root.fields[i];
    SCOPED_TRACE(std::string(f.key));
    // A fresh root for each field, so only the member under test is set when its written form is
    // compared.
    SdsRoot by_value;
    try {
      // Moving out is fine because each key of parsed is taken once. read_value reports a bad
      // value by throwing ReadFailure, which the catch turns into a test failure carrying its
      // message.
      f.read_value(&by_value, std::move(parsed[std::string(f.key)]));
    } catch (ReadFailure& e) {
      FAIL() << e.error.display();
    }
    // Both roads must have set the member before their written forms can be compared.
    ASSERT_TRUE(f.present(&by_value));
    ASSERT_TRUE(f.present(&by_text.value()));
    // Compares only this member's written form, compacted, so the two roads must agree value for
    // value.
    EXPECT_EQ(to_compact(f.write_value(&by_value)), to_compact(f.write_value(&by_text.value())));
  }
}
