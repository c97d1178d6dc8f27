#pragma once
// The options of one conversion: built by the
// Python layer from the arguments `lang`, `country`, `max_chars` and `correct` of every
// converting call, copied into the conversion task and read by the pipeline.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace trelvik {

// The language of the source document. The numbers are relied on by the pipeline's
// tables (index by language_index()); `Auto` means "detect from the text".
enum class SourceLanguage : std::uint8_t {
  Japanese = 0,
  English = 1,
  SimplifiedChinese = 2,
  TraditionalChinese = 3,
  Auto = 4,
};

// The jurisdiction whose rules apply. "None" is the absent optional (number 4).
enum class TargetCountry : std::uint8_t {
  Japan = 0,
  China = 1,
  Taiwan = 2,
  Korea = 3,
};

inline constexpr std::uint8_t NO_TARGET_COUNTRY = 4;

struct ConvertOptions {
  std::uint64_t max_chars = 80000;  // handed on to the text extraction
  SourceLanguage language = SourceLanguage::Auto;
  std::optional<TargetCountry> country;  // none: no country rules (may be derived)
  bool correct = false;                  // run the correction pass (file and bytes roads)

  friend bool operator==(const ConvertOptions&, const ConvertOptions&) = default;
};

constexpr std::uint8_t language_index(SourceLanguage l) { return static_cast<std::uint8_t>(l); }
constexpr std::uint8_t country_index(std::optional<TargetCountry> c) {
  return c ? static_cast<std::uint8_t>(*c) : NO_TARGET_COUNTRY;
}

// The `lang` codes "ja", "en", "zh-cn", "zh-tw", compared untrimmed but ignoring ASCII
// letter case and reading "_" as "-" ("zh_CN", "ZH-TW", "EN"). No text or any other text
// gives Auto.
SourceLanguage parse_source_language(std::optional<std::string_view> lang);
// The `country` codes "jp", "cn", "tw", "kr", compared the same way ("JP"); anything
// else: none.
std::optional<TargetCountry> parse_target_country(std::optional<std::string_view> country);

// make_convert_options. Pure; never fails.
ConvertOptions make_convert_options(std::optional<std::string_view> lang,
                                    std::optional<std::string_view> country,
                                    std::uint64_t max_chars, bool correct);

// The code the conversion report writes for a language: "ja", "en", "zh-CN", "zh-TW";
// "" for Auto (which is never written).
std::string_view language_report_code(SourceLanguage l);
// The name the prompts use: "Japanese", "English", "Simplified Chinese",
// "Traditional Chinese"; "" for Auto.
std::string_view language_prompt_name(SourceLanguage l);

}  // namespace trelvik
