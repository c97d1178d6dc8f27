/*
 * Tests the check that extracted datasheet values actually appear in the source text.
 * normalize_for_match strips white space, maps full-width punctuation to ASCII and folds listed
 * traditional Chinese characters to simplified ones. source_contains compares the normalised value
 * with the normalised source, relaxing the match for short values, long names, locants and stereo
 * descriptors. verify_against_source walks a parsed sheet and returns tagged [SourceVerify] lines,
 * skipping CAS numbers in the corrected list it is given.
 */
#include "checks/source_verification.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "json/value.hpp"

namespace trelvik {
namespace {

// A bad fixture records a failure with its parse error, and an empty SdsRoot is still returned so
// the test goes on.
SdsRoot sheet(std::string_view json) {
  auto r = parse_sds_root(json);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().display());
  return r.ok() ? std::move(r).value() : SdsRoot{};
}

// Only white space and the listed punctuation and characters change. Full-width letters keep their
// width and case, and U+200B and U+FEFF are not treated as white space.
TEST(SourceVerification, NormalizeForMatch) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {
      {"a b\t\nc\u3000d", "abcd"},
      {"1、2，3。4．5（6）7－8", "1,2,3.4.5(6)7-8"},
      {"劑氫烴無環異鈉鉀銀銅鋁鋅鋰鐵鹼鹽", "剂氢烃无环异钠钾银铜铝锌锂铁碱盐"},
      {"ＡＢＣ abc", "ＡＢＣabc"},     // no width or case folding of letters
      {"\u200Bx\uFEFF", "\u200Bx\uFEFF"},  // not white space
      {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_for_match(c.in), c.out) << c.in;
}

// A value that trims to under three bytes, or is empty, always counts as found. Long values are
// tried by a prefix cut at a delimiter or after 25 characters, and the prefix must still be at
// least 8 bytes: the 25-letter run is found, but a source holding only 24 of those letters fails.
// A leading locant such as '2-' or '2,2-', or a stereo descriptor with its hyphen, may be dropped
// if at least 8 bytes remain, so '1-butanol' fails.
TEST(SourceVerification, SourceContainsTable) {
  const struct {
    const char* source;
    const char* value;
    bool found;
  } cases[] = {
      // verbatim, and short values
      {"Product: Acetone Pure", "Acetone Pure", true},
      {"nothing here", " ab ", true},  // under 3 bytes once trimmed
      {"nothing here", "abc", false},
      {"nothing here", "", true},
      // full-width punctuation, spaces, and the reverse
      {"2-メチル-1,3-プロパンジオール", "2－メチル－1，3－プロパンジオール", true},
      {"2－メチル－1，3－プロパンジオール", "2-メチル-1,3-プロパンジオール", true},
      {"sodium hydroxide (solid)", "sodiumhydroxide（solid）", true},
      {"水酸化ナトリウム", "水酸化 ナトリウム", true},
      // traditional and simplified folds
      {"氢氧化钠溶液", "氫氧化鈉", true},
      {"氫氧化鈉溶液", "氢氧化钠", true},  // the source is folded too
      // long names cut at a delimiter or after 25 characters
      {"Reaction mass of bis(2-ethylhexyl) ...", "Reaction mass of bis(2-ethylhexyl) hydrogen phosphate and others", true},
      {"Poly(oxy-1,2-ethanediyl) something", "Poly(oxy-1,2-ethanediyl), alpha-hydro-omega-hydroxy- ether x", true},  // at least 8
      {"Poly(ethylene) something", "Poly(oxy-1,2-ethanediyl), alpha-hydro-omega-hydroxy- ether x", false},
      {"Polyethylene glycol mono-4-nonylphenyl", "Polyethylene glycol mono-4-nonylphenyl ether, branched, ethoxylated", true},
      {"abcdefghijklmnopqrstuvwxy!", "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ", true},
      {"abcdefghijklmnopqrstuvwx!", "abcdefghijklmnopqrstuvwxyz0123456789ABCDEFGHIJ", false},
      // locants
      {"methylpropanediol", "2-methylpropanediol", true},
      {"3-methylpropanediol", "2,2-methylpropanediol", true},
      {"1-butanol", "2-butanol", false},  // under 8 bytes remain
      // stereo descriptors
      // a leading descriptor goes with its joining hyphen
      {"limonene and carvone", "(R)-limonene", true},
      {"Composition: 1-phenylethanol 98 %", "(±)-1-phenylethanol", true},
      {"Composition: 1-phenylethanol 98 %", "（±）－1－phenylethanol", true},
      {"d-limonene", "(R)-(+)-limonene", true},
      {"ibuprofen tablets", "rac-ibuprofen", true},
      {"ibuprofen tablets", "RAC-ibuprofen", true},
      {"alpha-tocopherol acetate", "DL-alpha-tocopherol acetate", true},
      {"alpha-tocopherol acetate", "(RS)-alpha-tocopherol acetate", true},
      {"2-hexenal", "(E)-hexenal", false},  // "hexenal" is under 8 bytes
      {"limonene", "dlimonene", false},     // no hyphen: not a descriptor
      {"used: menthol crystals", "(±)menthol crystals", true},
      {"used: (S)-ibuprofen", "(R)(S)-ibuprofen", true},
      {"used: ibuprofen", "（R）ibuprofen", true},  // full-width parentheses are normalised first
  };
  for (const auto& c : cases) {
    EXPECT_EQ(source_contains(c.source, c.value), c.found) << c.source << " | " << c.value;
  }
}

TEST(SourceVerification, ContainsNormalizedRules) {
  EXPECT_TRUE(contains_normalized("x", "  ab  "));
  EXPECT_TRUE(contains_normalized("a b c d", " b c "));
  EXPECT_FALSE(contains_normalized("xab", "a\u3000b"));  // normalised to two bytes: no
  EXPECT_TRUE(contains_normalized("1,2-diol", "1，2 - diol"));
}

constexpr std::string_view ENGLISH_SOURCE =
    "SAFETY DATA SHEET\nProduct name: Acme Cleaner\nSupplier: Acme Corp\n"
    "Composition: ethanol 64-17-5 50%; Water 7732－18－5 rest; sodium hydroxide 1310-73-2\n";

// With a kana-free source, the lines come in this order: not-found lines for the trade names, then
// CAS lines, then substance names, then kana lines for TradeNameJP, GenericName and CompanyName.
// CAS entries with bad format or a bad check digit ('64-17-6', 'bad') give no line, and neither
// does CompanyName in the not-found pass. The 70-byte name is quoted as its first 60 bytes.
TEST(SourceVerification, LinesInOrderForAKanaFreeSource) {
  const std::string long_name(70, 'x');  // 70 bytes: quoted as its first 60
  const SdsRoot root = sheet(R"({
    "Identification": {
      "TradeProductIdentity": {"TradeNameJP": "アクメクリーナー", "TradeNameEN": "Acme Super Cleaner"},
      "SupplierInformation": {"CompanyName": "アクメ株式会社"}
    },
    "Composition": {"CompositionAndConcentration": [
      {"SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": ["64-17-5", "67-64-1", "64-17-6", "bad"]}},
                                "SubstanceNames": {"IupacName": "ethanol", "GenericName": "エタノール"}}},
      {"SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": ["7732-18-5", "50-00-0"]}},
                                "SubstanceNames": {"IupacName": ")" + long_name + R"(", "GenericName": "unknown"}}},
      {"SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": "1310-73-2"}},
                                "SubstanceNames": {"GenericName": "ab"}}}
    ]}
  })");
  const std::vector<std::string> expected = {
      "[SourceVerify] Section 1 (TradeNameJP): 'アクメクリーナー' not found verbatim in source text (source has no Japanese — likely a language hallucination).",
      "[SourceVerify] Section 1 (TradeNameEN): 'Acme Super Cleaner' not found verbatim in source text — possible hallucination.",
      "[SourceVerify] Section 3 (Composition[0] CAS): '67-64-1' not found in source text — possible hallucination.",
      "[SourceVerify] Section 3 (Composition[0].GenericName): 'エタノール' not found verbatim in source text.",
      "[SourceVerify] Section 3 (Composition[1].IupacName): '" + long_name.substr(0, 60) + "' not found verbatim in source text.",
      "[SourceVerify] Section 1 (TradeNameJP): 'アクメクリーナー' contains Japanese kana but none appears in the source document — likely a transliteration hallucination.",
      "[SourceVerify] Section 3 (Composition[0].GenericName): 'エタノール' contains Japanese kana but source has none — possible language hallucination.",
      "[SourceVerify] Section 1 (SupplierInformation.CompanyName): 'アクメ株式会社' contains Japanese kana but source has none — possible language hallucination.",
  };
  // 50-00-0 is absent from the source but was written by the correction pass.
  EXPECT_EQ(verify_against_source(root, ENGLISH_SOURCE, {"50-00-0"}), expected);

  // Without the corrected list, 50-00-0 gets its own line, after the other CAS line and before the
  // Composition[0] name line, so all CAS lines precede all name lines.
  std::vector<std::string> without_corrected = expected;
  without_corrected.insert(without_corrected.begin() + 3,
                           "[SourceVerify] Section 3 (Composition[1] CAS): '50-00-0' not found in source text — possible hallucination.");
  EXPECT_EQ(verify_against_source(root, ENGLISH_SOURCE, {}), without_corrected);
}

// A source containing kana gives no kana lines, and the TradeNameJP line ends with the plain
// 'possible hallucination' suffix. 'N/A', the CompanyName and the verbatim エタノール give no line.
TEST(SourceVerification, JapaneseSourceHasNoKanaLinesAndPlainSuffix) {
  const SdsRoot root = sheet(R"({
    "Identification": {"TradeProductIdentity": {"TradeNameJP": "アクメ洗浄剤", "TradeNameEN": "N/A"},
                       "SupplierInformation": {"CompanyName": "アクメ株式会社"}},
    "Composition": {"CompositionAndConcentration": [
      {"SubstanceIdentifiers": {"SubstanceNames": {"IupacName": "エタノール"}}}]}
  })");
  const std::string source = "製品名：アクメ洗剤\n成分：エタノール";
  EXPECT_EQ(verify_against_source(root, source, {}),
            std::vector<std::string>{"[SourceVerify] Section 1 (TradeNameJP): 'アクメ洗浄剤' not found verbatim in source text — possible hallucination."});
}

// Quotes stop at 60 bytes but never split a UTF-8 character. With a leading 'a', byte 60 falls
// inside the 20th kanji, so the quote holds 19 kanji: 1 + 19·3 = 58 bytes.
TEST(SourceVerification, QuoteCutsAtACharacterBoundary) {
  // 25 three-byte characters: the first 20 fill 60 bytes exactly.
  std::string kanji;
  for (int i = 0; i < 25; ++i) kanji += "漢";
  const SdsRoot root = sheet(R"({"Identification": {"TradeProductIdentity": {"TradeNameEN": ")" + kanji + R"("}}})");
  const auto lines = verify_against_source(root, "source", {});
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "[SourceVerify] Section 1 (TradeNameEN): '" + kanji.substr(0, 60) +
                          "' not found verbatim in source text — possible hallucination.");
  // 60 bytes exactly are quoted whole; 20 characters of 3 bytes.
  const SdsRoot exact = sheet(R"({"Identification": {"TradeProductIdentity": {"TradeNameEN": ")" + kanji.substr(0, 60) +
                              "x" + R"("}}})");
  const auto lines2 = verify_against_source(exact, "source", {});
  ASSERT_EQ(lines2.size(), 1u);
  EXPECT_NE(lines2[0].find("'" + kanji.substr(0, 60) + "'"), std::string::npos);
  const std::string cut_in_char = "a" + kanji;  // byte 60 falls inside the 20th character
  const SdsRoot mid = sheet(R"({"Identification": {"TradeProductIdentity": {"TradeNameEN": ")" + cut_in_char + R"("}}})");
  const auto lines3 = verify_against_source(mid, "source", {});
  ASSERT_EQ(lines3.size(), 1u);
  EXPECT_NE(lines3[0].find("'" + cut_in_char.substr(0, 58) + "'"), std::string::npos);
}

// Only the valid '7732-18-5' is ever reported. The bad check digit and the bad format entries give
// no line, so the single line for 'CAS 7732185' is about 7732-18-5, which that source lacks. A
// plain substring match accepts '7732-18-50'.
TEST(SourceVerification, CasNumbersFoundInTheirVariousForms) {
  const struct {
    const char* source;
    bool line;
  } cases[] = {
      {"CAS 7732-18-5", false},
      {"CAS 7732－18－5", false},
      {"CAS 7732 - 18 - 5", false},  // the normalised source drops the spaces
      {"CAS 7732185", true},
      {"CAS 7732-18-50", false},  // a plain substring test
  };
  const SdsRoot root = sheet(R"({"Composition": {"CompositionAndConcentration": [
      {"SubstanceIdentifiers": {"SubstanceIdentity": {"CASno": {"FullText": ["7732-18-5", "7732-18-4", "7732185"]}}}}]}})");
  for (const auto& c : cases) {
    const auto lines = verify_against_source(root, c.source, {});
    EXPECT_EQ(lines.size(), c.line ? 1u : 0u) << c.source;
  }
}

// Entries with no identifiers or no names are skipped. Names like ' Unknown ' and ' 製品名 ', and a
// value that trims to one byte, give no line even though the source 'text' holds none of them.
TEST(SourceVerification, AbsentRecordsAndPlaceholdersGiveNothing) {
  EXPECT_TRUE(verify_against_source(SdsRoot{}, "", {}).empty());
  const SdsRoot root = sheet(R"({
    "Identification": {"TradeProductIdentity": {"TradeNameEN": " Unknown "}},
    "Composition": {"CompositionAndConcentration": [{}, {"SubstanceIdentifiers": {}},
      {"SubstanceIdentifiers": {"SubstanceNames": {"IupacName": " 製品名 ", "GenericName": " x "}}}]}
  })");
  EXPECT_TRUE(verify_against_source(root, "text", {}).empty());
}

}  // namespace
}  // namespace trelvik
