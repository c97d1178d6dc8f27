#include "base/options.hpp"

#include <gtest/gtest.h>

namespace trelvik {
namespace {

TEST(ConvertOptions, LanguageCodesAreExactAndCaseSensitive) {
  EXPECT_EQ(parse_source_language("ja"), SourceLanguage::Japanese);
  EXPECT_EQ(parse_source_language("en"), SourceLanguage::English);
  EXPECT_EQ(parse_source_language("zh-cn"), SourceLanguage::SimplifiedChinese);
  EXPECT_EQ(parse_source_language("zh-tw"), SourceLanguage::TraditionalChinese);
  EXPECT_EQ(parse_source_language(std::nullopt), SourceLanguage::Auto);
  for (const char* s : {"ZH-CN", "zh-CN", "zh_cn", "JA", "auto", "", " ja", "ja ", "zh-TW"}) {
    EXPECT_EQ(parse_source_language(std::string_view(s)), SourceLanguage::Auto) << s;
  }
}

TEST(ConvertOptions, CountryCodesAreExactAndCaseSensitive) {
  EXPECT_EQ(parse_target_country("jp"), TargetCountry::Japan);
  EXPECT_EQ(parse_target_country("cn"), TargetCountry::China);
  EXPECT_EQ(parse_target_country("tw"), TargetCountry::Taiwan);
  EXPECT_EQ(parse_target_country("kr"), TargetCountry::Korea);
  EXPECT_EQ(parse_target_country(std::nullopt), std::nullopt);
  for (const char* s : {"JP", "ja", "us", "", "jp "}) {
    EXPECT_EQ(parse_target_country(std::string_view(s)), std::nullopt) << s;
  }
}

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
