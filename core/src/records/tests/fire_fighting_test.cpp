// Section 5: fire-fighting measures and its three member records.
#include <gtest/gtest.h>

#include "records/fire_fighting.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {

// One reader for the whole section, used by every case in this file; the member records are
// reached through it rather than through readers of their own.
const Reader section = reader<FireFightingMeasures>("FireFightingMeasures");

}  // namespace

// The positional form has six elements, and six nulls leave every field absent. For the
// seven-element array the text road stops at the surplus 7, at column 32: one bracket, six
// four-letter nulls and six commas come before it. The value road instead reports the count of the
// whole array.
TEST(FireFighting, SectionForms) {
  // Each entry gives a reader, an input and the expected result; a fourth string, where present,
  // is what the value road gives instead. In the last case MediaNotBeUsed is written before
  // MediaToBeUsed because N sorts before T.
  check_roads({
      {section, "{}", "{}"},
      {section, "[null,null,null,null,null,null]", "{}"},
      {section, "[]", "invalid length 0, expected struct FireFightingMeasures with 6 elements at line 1 column 2"},
      {section, "[null,null,null,null,null,null,7]", "trailing characters at line 1 column 32",
       "invalid length 7, expected fewer elements in array"},
      // A member record is never made from a bare string.
      {section, R"({"MediaToBeUsed":"water"})",
       "invalid type: string \"water\", expected struct FireFightingMeasuresMediaToBeUsed at line 1 column 24"},
      {section, R"({"SpecialProtectiveEquipmentForFirefighters":"x"})",
       "invalid type: string \"x\", expected struct FireFightingMeasuresSpecialProtectiveEquipmentForFirefighters at "
       "line 1 column 48"},
      // Inserted in declared order, written in byte order.
      {section,
       R"({"MediaToBeUsed":{},"MediaNotBeUsed":{"FullText":"jet"},"FireAndExplosionHazards":{},)"
       R"("FireFightingProcedures":{},"SpecialProtectiveEquipmentForFirefighters":{},"AdditionalInfo":{}})",
       R"({"AdditionalInfo":{},"FireAndExplosionHazards":{},"FireFightingProcedures":{},)"
       R"("MediaNotBeUsed":{"FullText":"jet"},"MediaToBeUsed":{},"SpecialProtectiveEquipmentForFirefighters":{}})"},
  });
}

// A missing lenient FullText still counts as read, so an empty array fails at index 1 against the
// record's full element count. By the same rule ["f","h"] fails at 2. In FireFightingProcedures a
// null first element leaves FullText absent while the next three fill the method fields.
TEST(FireFighting, MemberRecordsWithALenientFirstField) {
  check_roads({
      // The missing lenient FullText does not shift the index: 1, not 0.
      {section, R"({"FireAndExplosionHazards":[]})",
       "invalid length 1, expected struct FireFightingMeasuresFireAndExplosionHazards with 3 elements at line 1 "
       "column 29"},
      {section, R"({"FireFightingProcedures":[]})",
       "invalid length 1, expected struct FireFightingMeasuresFireFightingProcedures with 5 elements at line 1 "
       "column 28"},
      {section, R"({"SpecialProtectiveEquipmentForFirefighters":[]})",
       "invalid length 1, expected struct FireFightingMeasuresSpecialProtectiveEquipmentForFirefighters with 3 "
       "elements at line 1 column 47"},
      {section, R"({"FireAndExplosionHazards":["f","h",null]})",
       R"({"FireAndExplosionHazards":{"FullText":"f","HazardCombustionProd":"h"}})"},
      {section, R"({"FireAndExplosionHazards":["f","h"]})",
       "invalid length 2, expected struct FireFightingMeasuresFireAndExplosionHazards with 3 elements at line 1 "
       "column 36"},
      {section, R"({"SpecialProtectiveEquipmentForFirefighters":["f","s",null]})",
       R"({"SpecialProtectiveEquipmentForFirefighters":{"FullText":"f",)"
       R"("SpecialProtectiveEquipmentAndPreventiveMeasuresForFirefighters":"s"}})"},
      {section, R"({"FireFightingProcedures":[null,"i","l","s",null]})",
       R"({"FireFightingProcedures":{"InitialFireFightingMethod":"i","LargeScaleFireFightingMethod":"l",)"
       R"("SurroundingFireProcedures":"s"}})"},
  });
}

// FullText is lenient: an array is joined with newlines after empty entries are dropped, and an
// empty string leaves it absent. HazardCombustionProd and the procedure fields are plain strings
// that keep "" and refuse arrays. Of two wrong members the value road reports the 2 of
// InitialFireFightingMethod, whose key sorts first.
TEST(FireFighting, PlainAndLenientTexts) {
  check_roads({
      {section, R"({"FireAndExplosionHazards":{"FullText":["a","","b"],"HazardCombustionProd":""}})",
       R"({"FireAndExplosionHazards":{"FullText":"a\nb","HazardCombustionProd":""}})"},
      {section, R"({"FireAndExplosionHazards":{"FullText":"","fullText":"x"}})", R"({"FireAndExplosionHazards":{}})"},
      {section, R"({"FireFightingProcedures":{"InitialFireFightingMethod":["a"]}})",
       "invalid type: sequence, expected a string at line 1 column 55"},
      // Two faulty members: document order on the text road, key order on the value road.
      {section, R"({"FireFightingProcedures":{"SurroundingFireProcedures":1,"InitialFireFightingMethod":2}})",
       "invalid type: integer `1`, expected a string at line 1 column 56",
       "invalid type: integer `2`, expected a string"},
      {section, R"({"FireAndExplosionHazards":{"HazardCombustionProd":null,"HazardCombustionProd":"x"}})",
       "duplicate field `HazardCombustionProd` at line 1 column 78",
       R"({"FireAndExplosionHazards":{"HazardCombustionProd":"x"}})"},
  });
  // The value road has no text, so its null error carries no line and column.
  EXPECT_EQ(record_from_value<FireFightingMeasures>(Value(nullptr)).error().display(),
            "invalid type: null, expected struct FireFightingMeasures");
}
