/*
 * Guesses a text's source language by counting character kinds and applying fixed thresholds, then
 * fills in a language or country the caller left open. Short texts, texts with much kana, and
 * ideograph-poor texts that are not mostly ASCII fall to Japanese. Ideograph-rich texts are split
 * between Simplified and Traditional Chinese by two sorted tables of script-specific characters.
 */
#include "convert/language.hpp"

#include <algorithm>
#include <cstddef>

#include "base/unicode.hpp"
#include "base/utf8.hpp"

namespace trelvik {

namespace {

// Characters written only in Simplified Chinese, and only in Traditional Chinese
// (the two lists share none). Sorted, for binary search.
constexpr std::array<char32_t, 40> SIMPLIFIED_ONLY_CHARS = {
    0x4E0E, 0x4E1C, 0x4E3A, 0x4E66, 0x4EA7, 0x4ECE, 0x5173, 0x5219, 0x5242, 0x52A8,
    0x53D1, 0x53D8, 0x56FD, 0x5904, 0x5B9E, 0x5BF9, 0x5E94, 0x6570, 0x65E0, 0x65F6,
    0x6765, 0x6807, 0x6837, 0x6C14, 0x73B0, 0x7EA7, 0x7ECF, 0x7ED9, 0x8054, 0x836F,
    0x89C4, 0x8BED, 0x8D28, 0x8FC7, 0x8FD9, 0x957F, 0x95EE, 0x95F4, 0x9669, 0x987B};
constexpr std::array<char32_t, 40> TRADITIONAL_ONLY_CHARS = {
    0x4F86, 0x5247, 0x5291, 0x52D5, 0x554F, 0x570B, 0x5BE6, 0x5C0D, 0x5F9E, 0x61C9,
    0x6578, 0x6642, 0x66F8, 0x6771, 0x6A19, 0x6A23, 0x6C23, 0x70BA, 0x7121, 0x73FE,
    0x7522, 0x767C, 0x7D1A, 0x7D66, 0x7D93, 0x806F, 0x8207, 0x85E5, 0x8655, 0x898F,
    0x8A9E, 0x8B8A, 0x8CEA, 0x9019, 0x904E, 0x9577, 0x9593, 0x95DC, 0x96AA, 0x9808};

// binary_search needs sorted tables; an out-of-order edit stops the build here.
static_assert(std::is_sorted(SIMPLIFIED_ONLY_CHARS.begin(), SIMPLIFIED_ONLY_CHARS.end()));
static_assert(std::is_sorted(TRADITIONAL_ONLY_CHARS.begin(), TRADITIONAL_ONLY_CHARS.end()));

template <std::size_t N>
bool in_table(const std::array<char32_t, N>& table, char32_t c) {
  return std::binary_search(table.begin(), table.end(), c);
}

// Covers both the hiragana and the katakana blocks.
bool is_kana(char32_t c) { return c >= 0x3040 && c <= 0x30FF; }
// The CJK unified ideographs block and the compatibility ideographs block.
bool is_ideograph(char32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF); }
bool is_ascii_alnum(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') || (c >= U'0' && c <= U'9');
}

}  // namespace

SourceLanguage detect_source_language(std::string_view text) {
  std::size_t non_space = 0, kana = 0, ideographs = 0, latin = 0, simplified = 0, traditional = 0;
  for (std::size_t pos = 0; pos < text.size();) {
    // Malformed bytes count as a replacement character. The loop relies on next_utf8 to move pos
    // forward, since it never advances pos itself.
    const char32_t c = next_utf8(text, pos).value_or(REPLACEMENT_CHARACTER);
    if (is_white_space(c)) continue;
    ++non_space;
    if (is_kana(c)) {
      ++kana;
    } else if (is_ideograph(c)) {
      ++ideographs;
      if (in_table(SIMPLIFIED_ONLY_CHARS, c)) ++simplified;
      else if (in_table(TRADITIONAL_ONLY_CHARS, c)) ++traditional;
    } else if (is_ascii_alnum(c)) {
      ++latin;
    }
  }
  // Under 30 non-space characters, the text is too short to judge, and Japanese is the default.
  if (non_space < 30) return SourceLanguage::Japanese;
  if (kana >= 6) return SourceLanguage::Japanese;
  if (ideographs < 20) {
    // English needs at least 30 % ASCII letters and digits: 30 of 100 non-space characters pass,
    // 29 do not.
    return 100 * latin >= 30 * non_space ? SourceLanguage::English : SourceLanguage::Japanese;
  }
  // Ties, including texts with no table characters, go to Simplified Chinese.
  return traditional > simplified ? SourceLanguage::TraditionalChinese
                                  : SourceLanguage::SimplifiedChinese;
}

std::optional<TargetCountry> resolve_country(std::optional<TargetCountry> given,
                                             SourceLanguage resolved_language) {
  // A given country always wins. Otherwise the country comes from the resolved language, or is
  // absent when the language has no entry in the table.
  if (given) return given;
  const std::uint8_t i = language_index(resolved_language);
  if (i >= DEFAULT_COUNTRY_BY_LANGUAGE.size()) return std::nullopt;
  return DEFAULT_COUNTRY_BY_LANGUAGE[i];
}

SourceLanguage resolve_language(SourceLanguage given, std::string_view text) {
  return given == SourceLanguage::Auto ? detect_source_language(text) : given;
}

}  // namespace trelvik
