#include "base/options.hpp"

namespace trelvik {

SourceLanguage parse_source_language(std::optional<std::string_view> lang) {
  if (!lang) return SourceLanguage::Auto;
  if (*lang == "ja") return SourceLanguage::Japanese;
  if (*lang == "en") return SourceLanguage::English;
  if (*lang == "zh-cn") return SourceLanguage::SimplifiedChinese;
  if (*lang == "zh-tw") return SourceLanguage::TraditionalChinese;
  return SourceLanguage::Auto;
}

std::optional<TargetCountry> parse_target_country(std::optional<std::string_view> country) {
  if (!country) return std::nullopt;
  if (*country == "jp") return TargetCountry::Japan;
  if (*country == "cn") return TargetCountry::China;
  if (*country == "tw") return TargetCountry::Taiwan;
  if (*country == "kr") return TargetCountry::Korea;
  return std::nullopt;
}

ConvertOptions make_convert_options(std::optional<std::string_view> lang,
                                    std::optional<std::string_view> country,
                                    std::uint64_t max_chars, bool correct) {
  ConvertOptions o;
  o.max_chars = max_chars;
  o.language = parse_source_language(lang);
  o.country = parse_target_country(country);
  o.correct = correct;
  return o;
}

std::string_view language_report_code(SourceLanguage l) {
  switch (l) {
    case SourceLanguage::Japanese: return "ja";
    case SourceLanguage::English: return "en";
    case SourceLanguage::SimplifiedChinese: return "zh-CN";
    case SourceLanguage::TraditionalChinese: return "zh-TW";
    case SourceLanguage::Auto: break;
  }
  return "";
}

std::string_view language_prompt_name(SourceLanguage l) {
  switch (l) {
    case SourceLanguage::Japanese: return "Japanese";
    case SourceLanguage::English: return "English";
    case SourceLanguage::SimplifiedChinese: return "Simplified Chinese";
    case SourceLanguage::TraditionalChinese: return "Traditional Chinese";
    case SourceLanguage::Auto: break;
  }
  return "";
}

}  // namespace trelvik
