// detect_source_language and the default country of each language.
#include "convert/language.hpp"

#include <gtest/gtest.h>

#include <string>

namespace trelvik {
namespace {

// Joins n copies of the piece; n of zero or less gives "". The counts in the rows below are code
// points, so rep(KANA, 6) holds 6 characters in 18 bytes.
std::string rep(std::string_view piece, int n) {
  std::string s;
  for (int i = 0; i < n; ++i) s += piece;
  return s;
}

// Each constant is the UTF-8 bytes of one code point. Because 29 letters plus the 3-byte U+200B
// gives English, the detector counts code points, not bytes.
const std::string KANA = "\xE3\x81\x82";             // あ U+3042
const std::string IDEO = "\xE5\xB1\xB1";             // 山 U+5C71, on neither list
const std::string IDEO_LAST = "\xE9\xBF\xBF";        // U+9FFF
const std::string AFTER_IDEO = "\xEA\x80\x80";       // U+A000
const std::string EXT_A = "\xE4\xB7\xBF";            // U+4DFF
// These three bracket what the rows treat as kana. U+303F with ideographs gives Chinese, so it is
// not kana, while U+3040 and U+30FF both give Japanese.
const std::string U303F = "\xE3\x80\xBF";
const std::string U30FF = "\xE3\x83\xBF";
const std::string U3040 = "\xE3\x81\x80";
const std::string IDEO_SPACE = "\xE3\x80\x80";       // U+3000, white space
const std::string ZWSP = "\xE2\x80\x8B";             // U+200B, not white space
const std::string FULLWIDTH_A = "\xEF\xBC\xA1";      // U+FF21
const std::string GUO_S = "\xE5\x9B\xBD";            // 国
const std::string GUO_T = "\xE5\x9C\x8B";            // 國

// `name` is printed with a failing expectation, so a failure shows which boundary row broke.
struct Row {
  const char* name;
  std::string text;
  SourceLanguage expected;
};

// Each row sits on one side of a boundary. The letter count flips at 29 against 30, the ideograph
// range ends at U+9FFF (U+4DFF and U+A000 lie outside it), and white space is skipped for U+3000
// but not for U+200B. Among Chinese texts, a tie between simplified and traditional forms goes to
// simplified.
TEST(DetectSourceLanguage, Table) {
  const Row rows[] = {
      {"empty", "", SourceLanguage::Japanese},
      {"29 letters", rep("a", 29), SourceLanguage::Japanese},
      {"30 letters", rep("a", 30), SourceLanguage::English},
      {"24 letters then 6 kana", rep("a", 24) + rep(KANA, 6), SourceLanguage::Japanese},
      {"5 kana 25 ideographs", rep(KANA, 5) + rep(IDEO, 25), SourceLanguage::SimplifiedChinese},
      {"6 U+303F 24 ideographs", rep(U303F, 6) + rep(IDEO, 24), SourceLanguage::SimplifiedChinese},
      {"6 U+30FF 24 ideographs", rep(U30FF, 6) + rep(IDEO, 24), SourceLanguage::Japanese},
      {"6 U+3040 24 ideographs", rep(U3040, 6) + rep(IDEO, 24), SourceLanguage::Japanese},
      {"19+U+9FFF ideographs", rep(IDEO, 19) + IDEO_LAST + rep("%", 10),
       SourceLanguage::SimplifiedChinese},
      {"19 ideographs + U+A000", rep(IDEO, 19) + AFTER_IDEO + rep("%", 10), SourceLanguage::Japanese},
      {"19 ideographs + U+4DFF", rep(IDEO, 19) + EXT_A + rep("%", 10), SourceLanguage::Japanese},
      {"9 letters 21 full-width", rep("a", 9) + rep(FULLWIDTH_A, 21), SourceLanguage::English},
      {"9 digits 22 percent", rep("1", 9) + rep("%", 22), SourceLanguage::Japanese},
      {"29 letters + U+3000", rep("a", 29) + IDEO_SPACE, SourceLanguage::Japanese},
      {"29 letters + U+200B", rep("a", 29) + ZWSP, SourceLanguage::English},
      {"white space is not counted", rep("a b\n", 14) + "a", SourceLanguage::Japanese},
      {"28 ideographs, tie", rep(IDEO, 28) + GUO_S + GUO_T, SourceLanguage::SimplifiedChinese},
      {"28 ideographs, more traditional", rep(IDEO, 28) + GUO_S + GUO_T + GUO_T,
       SourceLanguage::TraditionalChinese},
      {"5 kana 14 ideographs 11 letters", rep(KANA, 5) + rep(IDEO, 14) + rep("x", 11),
       SourceLanguage::English},
  };
  for (const Row& r : rows) EXPECT_EQ(detect_source_language(r.text), r.expected) << r.name;
}

// The same characters in either order give the same answer: 3 traditional forms against 2
// simplified ones give Traditional both ways.
TEST(DetectSourceLanguage, OnlyCountsMatterNotPositions) {
  const std::string a = rep(GUO_T, 3) + rep(IDEO, 25) + rep(GUO_S, 2);
  const std::string b = rep(GUO_S, 2) + rep(IDEO, 25) + rep(GUO_T, 3);
  EXPECT_EQ(detect_source_language(a), SourceLanguage::TraditionalChinese);
  EXPECT_EQ(detect_source_language(b), SourceLanguage::TraditionalChinese);
}

// A country the caller gives always wins. Without one, English has no default country, while each
// other language maps to one.
TEST(DefaultCountry, ByLanguageAndCallerWins) {
  EXPECT_EQ(resolve_country(std::nullopt, SourceLanguage::Japanese), TargetCountry::Japan);
  EXPECT_EQ(resolve_country(std::nullopt, SourceLanguage::English), std::nullopt);
  EXPECT_EQ(resolve_country(std::nullopt, SourceLanguage::SimplifiedChinese), TargetCountry::China);
  EXPECT_EQ(resolve_country(std::nullopt, SourceLanguage::TraditionalChinese), TargetCountry::Taiwan);
  EXPECT_EQ(resolve_country(TargetCountry::Korea, SourceLanguage::Japanese), TargetCountry::Korea);
  EXPECT_EQ(resolve_country(TargetCountry::China, SourceLanguage::English), TargetCountry::China);
}

// Only Auto runs detection; an explicit language is kept even when the text would detect as
// something else.
TEST(ResolveLanguage, AutoDetectsOthersPass) {
  EXPECT_EQ(resolve_language(SourceLanguage::Auto, rep("a", 40)), SourceLanguage::English);
  EXPECT_EQ(resolve_language(SourceLanguage::SimplifiedChinese, rep("a", 40)),
            SourceLanguage::SimplifiedChinese);
}

}  // namespace
}  // namespace trelvik
