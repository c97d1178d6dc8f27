#pragma once
// Guessing the language of a document from its characters, and the country whose rules
// apply by default to a document in that language.
#include <array>
#include <optional>
#include <string_view>

#include "base/options.hpp"

namespace trelvik {

// A counting classifier that leans towards Japanese whenever the evidence for another
// language is missing:
//   1. fewer than 30 non-white-space characters: Japanese;
//   2. 6 or more kana (U+3040..U+30FF): Japanese;
//   3. fewer than 20 ideographs (U+4E00..U+9FFF, U+F900..U+FAFF): English when ASCII
//      letters and digits make up at least 30 % of the non-white-space characters, else
//      Japanese;
//   4. otherwise Traditional Chinese when more characters of the traditional-only list
//      occur than of the simplified-only list, else (ties included) Simplified Chinese.
// Never gives Auto. One pass over the text; invalid UTF-8 bytes count as characters.
SourceLanguage detect_source_language(std::string_view text);

// DEFAULT_COUNTRY_BY_LANGUAGE, indexed by language_index(): Japanese -> Japan,
// English -> none, Simplified Chinese -> China, Traditional Chinese -> Taiwan. Korea is
// never a default.
inline constexpr std::array<std::optional<TargetCountry>, 4> DEFAULT_COUNTRY_BY_LANGUAGE = {
    TargetCountry::Japan, std::nullopt, TargetCountry::China, TargetCountry::Taiwan};

// The caller's country when given, else the default of the (resolved, never Auto)
// language. A country given by the caller wins even when it disagrees with the language.
std::optional<TargetCountry> resolve_country(std::optional<TargetCountry> given,
                                             SourceLanguage resolved_language);

// The caller's language, or the detected one when the caller left it to Auto.
SourceLanguage resolve_language(SourceLanguage given, std::string_view text);

}  // namespace trelvik
