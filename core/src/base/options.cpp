/*
 * Turns the loosely spelled `lang` and `country` texts into enum values through two small code
 * tables, and maps languages back to report codes and prompt names. find_code walks a table and
 * asks spells_code about each entry, returning the first match. A missing or unmatched text ends
 * as Auto for a language and as no country for a country. make_convert_options only fills a
 * ConvertOptions from these two parsers and its two plain arguments.
 */
#include "base/options.hpp"

#include "base/unicode.hpp"

namespace trelvik {

namespace {

// A code as callers write it: ASCII letters in either case and "_" for "-" ("JP",
// "zh_CN", and "zh-CN", the spelling the report itself writes). Nothing else is
// loosened: no trimming, no other letters, so " ja" still names no code.
bool spells_code(std::string_view given, std::string_view code) {
  // Length is checked first, so "ja " or "zhcn" can never match: nothing is trimmed or inserted.
  if (given.size() != code.size()) return false;
  for (std::size_t i = 0; i < given.size(); ++i) {
    // Only `given` is folded, so table codes must be lower case with "-", as both tables are;
    // "ZH_TW" becomes "zh-tw".
    const char c = given[i] == '_' ? '-' : ascii_lower(given[i]);
    if (c != code[i]) return false;
  }
  return true;
}

template <class T>
struct Code {
  std::string_view code;
  T value;
};

// Entries are lower case, the form spells_code compares against; no code repeats, so the first
// match is the only one.
constexpr std::array<Code<SourceLanguage>, 4> LANGUAGE_CODES{{
    {"ja", SourceLanguage::Japanese},
    {"en", SourceLanguage::English},
    {"zh-cn", SourceLanguage::SimplifiedChinese},
    {"zh-tw", SourceLanguage::TraditionalChinese},
}};

constexpr std::array<Code<TargetCountry>, 4> COUNTRY_CODES{{
    {"jp", TargetCountry::Japan},
    {"cn", TargetCountry::China},
    {"tw", TargetCountry::Taiwan},
    {"kr", TargetCountry::Korea},
}};

template <class T, std::size_t N>
std::optional<T> find_code(const std::array<Code<T>, N>& codes, std::optional<std::string_view> given) {
  // A missing text gives the same result as an unknown one.
  if (!given) return std::nullopt;
  for (const Code<T>& c : codes)
    if (spells_code(*given, c.code)) return c.value;
  return std::nullopt;
}

}  // namespace

SourceLanguage parse_source_language(std::optional<std::string_view> lang) {
  return find_code(LANGUAGE_CODES, lang).value_or(SourceLanguage::Auto);
}

std::optional<TargetCountry> parse_target_country(std::optional<std::string_view> country) {
  return find_code(COUNTRY_CODES, country);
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

// Report codes carry upper-case regions, unlike the lower-case parse table; Auto falls through to
// an empty view.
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
