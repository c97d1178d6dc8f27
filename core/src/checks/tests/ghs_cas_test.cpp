/*
 * Tests the GHS code tables and their validators, the CAS number checker and the full Unicode case
 * mapping. H-codes must equal a listed code exactly. P-codes may be joined with '+', and each part
 * is trimmed of white space (U+3000 included) and then looked up. The CAS table pins the accepted
 * shape: 2 to 7 digits, 2 digits, then one check digit. On a mismatch the checker reports the
 * digit it expected.
 */
#include <gtest/gtest.h>

#include <string>

#include "checks/cas.hpp"
#include "checks/ghs_codes.hpp"
#include "base/unicode_case.hpp"

namespace trelvik {
namespace {

// GHS_CODES holds the H-codes in its first GHS_H_CODE_COUNT entries and the P-codes after them.
// Each code must pass its own validator and fail the other one.
TEST(GhsCodes, EveryListedCodeIsFoundInItsOwnPartOnly) {
  for (std::size_t i = 0; i < GHS_CODES.size(); ++i) {
    const std::string_view code = GHS_CODES[i];
    const bool is_h = i < GHS_H_CODE_COUNT;
    EXPECT_EQ(is_valid_h_code(code), is_h) << code;
    EXPECT_EQ(is_valid_p_code(code), !is_h) << code;
  }
}

// H-codes are neither trimmed nor case folded nor width folded, so ' H302', 'h302' and the
// full-width 'Ｈ302' all fail. A combined 'H302+H312' is also rejected.
TEST(GhsCodes, HCodesAreExactMatches) {
  const struct {
    const char* code;
    bool valid;
  } cases[] = {
      {"H302", true},   {"H200", true},       {"H420", true},   {"h302", false}, {" H302", false},
      {"H302 ", false}, {"H302+H312", false}, {"H999", false},  {"", false},     {"H30", false},
      {"H3020", false}, {"P210", false},      {"Ｈ302", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_h_code(c.code), c.valid) << '"' << c.code << '"';
}

// An empty part, as in 'P301+', '+P301' or 'P301++P310', fails the whole string, and so does any
// part that is not a listed P-code, such as H302 or P999.
TEST(GhsCodes, PCodesSplitOnPlusAndTrimEachPart) {
  const struct {
    const char* code;
    bool valid;
  } cases[] = {
      {"P301+P310", true},
      {"P305 + P351 + P338", true},
      {"\u3000P210\u3000", true},  // ideographic space is white space
      {"P101", true},
      {"P503", true},
      {"P301+", false},
      {"+P301", false},
      {"P301++P310", false},
      {"", false},
      {"+", false},
      {"p210", false},
      {"P999", false},
      {"P301+H302", false},
      {"P301+P310+P999", false},
      {"\u200BP210", false},  // zero-width space is not white space
  };
  for (const auto& c : cases) EXPECT_EQ(is_valid_p_code(c.code), c.valid) << '"' << c.code << '"';
}

// Walking PRECAUTIONARY_CATEGORIES must give label order. format_precautionary_category appends
// each name to the string it is given.
TEST(GhsCodes, PrecautionaryCategoriesInLabelOrder) {
  std::string joined;
  for (PrecautionaryCategory c : PRECAUTIONARY_CATEGORIES) {
    if (!joined.empty()) joined += ",";
    format_precautionary_category(joined, c);
  }
  EXPECT_EQ(joined, "Prevention,Response,Storage,Disposal");
}

// Both the kind and the reported digit must match. For '7732-18-4', the digits 7,7,3,2,1,8 are
// weighted from the right: 8·1 + 1·2 + 2·3 + 3·4 + 7·5 + 7·6 = 105, which ends in 5, so a mismatch
// reporting 5 is expected. Any surrounding space, full-width digit, letter or other hyphen
// character makes the format bad.
TEST(CasNumber, CheckTable) {
  const struct {
    const char* cas;
    CasCheck expected;
  } cases[] = {
      // good
      {"7732-18-5", CasCheck::valid()},
      {"64-17-5", CasCheck::valid()},
      {"50-00-0", CasCheck::valid()},
      {"7440-44-0", CasCheck::valid()},
      {"67-64-1", CasCheck::valid()},
      {"1234567-89-5", CasCheck::valid()},  // 7-digit first part
      // bad check digit
      {"7732-18-4", CasCheck::check_digit_mismatch(5)},
      {"64-17-6", CasCheck::check_digit_mismatch(5)},
      {"1234567-89-0", CasCheck::check_digit_mismatch(5)},
      // bad format
      {"7732185", CasCheck::bad_format()},
      {"1-18-5", CasCheck::bad_format()},
      {"12345678-18-5", CasCheck::bad_format()},
      {"7732-18-5-1", CasCheck::bad_format()},
      {"7732-8-5", CasCheck::bad_format()},
      {"7732-18-55", CasCheck::bad_format()},
      {"7732--5", CasCheck::bad_format()},
      {"", CasCheck::bad_format()},
      {" 7732-18-5", CasCheck::bad_format()},
      {"7732-18-5 ", CasCheck::bad_format()},
      {"７７３２-１８-５", CasCheck::bad_format()},  // full-width digits
      {"77a2-18-5", CasCheck::bad_format()},
      {"7732\xE2\x80\x91" "18-5", CasCheck::bad_format()},  // non-breaking hyphen
  };
  for (const auto& c : cases) {
    const CasCheck got = check_cas_number(c.cas);
    EXPECT_EQ(got, c.expected) << '"' << c.cas << "\" kind " << static_cast<int>(got.kind) << " digit "
                               << static_cast<int>(got.expected_digit);
    // is_valid_cas must agree with check_cas_number returning the Valid kind.
    EXPECT_EQ(is_valid_cas(c.cas), c.expected.kind == CasCheck::Kind::Valid) << c.cas;
  }
}

// Mappings are full rather than one-to-one: ß uppercases to SS, a capital sigma at the end of a
// word lowercases to the final form ς, full-width letters map to full-width letters, and text
// without case, like 不明, passes through unchanged.
TEST(UnicodeCase, FullMappings) {
  EXPECT_EQ(to_upper_full("straße"), "STRASSE");
  EXPECT_EQ(to_upper_full("h302"), "H302");
  EXPECT_EQ(to_upper_full("ｐ２１０"), "Ｐ２１０");
  EXPECT_EQ(to_lower_full("ΟΔΟΣ"), "οδος");  // final sigma
  EXPECT_EQ(to_lower_full("UNKNOWN"), "unknown");
  EXPECT_EQ(to_lower_full("不明"), "不明");
  EXPECT_EQ(to_lower_full(""), "");
}

}  // namespace
}  // namespace trelvik
