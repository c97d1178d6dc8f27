/*
 * Pins down option parsing and numbering with table-driven gtest cases. Each table pairs an
 * optional input text with its expected result and loops EXPECT_EQ over it, printing the input or
 * "(none)" on failure. The numbering test guards the enum values the pipeline indexes by. The last
 * two tests check that make_convert_options passes its arguments through and that report codes and
 * prompt names read as expected.
 */
#include "base/options.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

namespace trelvik {
namespace {

TEST(ConvertOptions, LanguageCodesIgnoreAsciiCaseAndUnderscore) {
  // The near misses probe each loosened rule's limit: surrounding spaces, a doubled or spaced
  // separator, fullwidth letters, a country code given as a language, and a NUL counted in the
  // view's length, which makes it three bytes.
  const std::pair<std::optional<std::string_view>, SourceLanguage> cases[] = {
      {"ja", SourceLanguage::Japanese},          {"JA", SourceLanguage::Japanese},
      {"en", SourceLanguage::English},           {"EN", SourceLanguage::English},
      {"zh-cn", SourceLanguage::SimplifiedChinese}, {"zh-CN", SourceLanguage::SimplifiedChinese},
      {"ZH-CN", SourceLanguage::SimplifiedChinese}, {"zh_cn", SourceLanguage::SimplifiedChinese},
      {"zh-tw", SourceLanguage::TraditionalChinese}, {"ZH_TW", SourceLanguage::TraditionalChinese},
      {"Zh-Tw", SourceLanguage::TraditionalChinese}, {std::nullopt, SourceLanguage::Auto},
      // Every other spelling still means "detect".
      {"auto", SourceLanguage::Auto}, {"", SourceLanguage::Auto}, {" ja", SourceLanguage::Auto},
      {"ja ", SourceLanguage::Auto}, {"zh", SourceLanguage::Auto}, {"zh cn", SourceLanguage::Auto},
      {"zh--cn", SourceLanguage::Auto}, {"zhcn", SourceLanguage::Auto}, {"zh-hans", SourceLanguage::Auto},
      {"ｊａ", SourceLanguage::Auto}, {"jp", SourceLanguage::Auto}, {std::string_view("ja\0", 3), SourceLanguage::Auto},
  };
  // The inputs are optional, so std::nullopt reaches the parser's no-text branch just as a text
  // does.
  for (const auto& [given, want] : cases)
    EXPECT_EQ(parse_source_language(given), want) << given.value_or("(none)");
}

TEST(ConvertOptions, CountryCodesIgnoreAsciiCase) {
  // "j_" shows that "_" still maps to "-" here and so matches nothing; "ja" shows that language
  // codes are not accepted as countries.
  const std::pair<std::optional<std::string_view>, std::optional<TargetCountry>> cases[] = {
      {"jp", TargetCountry::Japan}, {"JP", TargetCountry::Japan},  {"Jp", TargetCountry::Japan},
      {"cn", TargetCountry::China}, {"CN", TargetCountry::China},  {"tw", TargetCountry::Taiwan},
      {"TW", TargetCountry::Taiwan}, {"kr", TargetCountry::Korea}, {"KR", TargetCountry::Korea},
      {std::nullopt, std::nullopt}, {"ja", std::nullopt},          {"us", std::nullopt},
      {"", std::nullopt},            {"jp ", std::nullopt},         {"jpn", std::nullopt},
      {"j_", std::nullopt},
  };
  for (const auto& [given, want] : cases)
    EXPECT_EQ(parse_target_country(given), want) << given.value_or("(none)");
}

// Pipeline tables index by these numbers, so a changed enum value fails here; the static_assert
// keeps both enums one byte wide.
TEST(ConvertOptions, NumbersAreFixed) {
  EXPECT_EQ(language_index(SourceLanguage::Japanese), 0);
  EXPECT_EQ(language_index(SourceLanguage::English), 1);
  EXPECT_EQ(language_index(SourceLanguage::SimplifiedChinese), 2);
  EXPECT_EQ(language_index(SourceLanguage::TraditionalChinese), 3);
  EXPECT_EQ(language_index(SourceLanguage::Auto), 4);
  EXPECT_EQ(country_index(TargetCountry::Japan), 0);
  EXPECT_EQ(country_index(TargetCountry::China), 1);
  EXPECT_EQ(country_index(TargetCountry::Taiwan), 2);
  EXPECT_EQ(country_index(TargetCountry::Korea), 3);
  EXPECT_EQ(country_index(std::nullopt), 4);
  static_assert(sizeof(SourceLanguage) == 1 && sizeof(TargetCountry) == 1);
}

// max_chars is copied unchecked, so 0 and UINT64_MAX both survive, and unknown codes "x" and "y"
// do not block the call. Null codes with 80000 and false equal a default ConvertOptions, which
// ties the two sets of defaults together.
TEST(ConvertOptions, MakeCopiesMaxCharsAndCorrect) {
  ConvertOptions o = make_convert_options("en", "kr", 0, true);
  EXPECT_EQ(o.max_chars, 0u);
  EXPECT_EQ(o.language, SourceLanguage::English);
  EXPECT_EQ(o.country, TargetCountry::Korea);
  EXPECT_TRUE(o.correct);
  ConvertOptions d = make_convert_options(std::nullopt, std::nullopt, 80000, false);
  EXPECT_EQ(d, ConvertOptions{});
  EXPECT_EQ(make_convert_options("x", "y", UINT64_MAX, false).max_chars, UINT64_MAX);
}

// The report codes keep the upper-case region that parsing folds away.
TEST(ConvertOptions, ReportCodesAndPromptNames) {
  EXPECT_EQ(language_report_code(SourceLanguage::Japanese), "ja");
  EXPECT_EQ(language_report_code(SourceLanguage::English), "en");
  EXPECT_EQ(language_report_code(SourceLanguage::SimplifiedChinese), "zh-CN");
  EXPECT_EQ(language_report_code(SourceLanguage::TraditionalChinese), "zh-TW");
  EXPECT_EQ(language_prompt_name(SourceLanguage::SimplifiedChinese), "Simplified Chinese");
  EXPECT_EQ(language_prompt_name(SourceLanguage::TraditionalChinese), "Traditional Chinese");
}

}  // namespace
}  // namespace trelvik
