#pragma once
// Unicode helpers shared by the library, built on the UTF-8 routines of utf8.hpp: the
// White_Space property (through ICU), trimming, counting scalar values, and legacy code
// pages.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "base/utf8.hpp"

namespace trelvik {

// The Unicode White_Space property (TAB, LF, VT, FF, CR, space, U+0085, U+00A0, U+1680,
// U+2000..U+200A, U+2028, U+2029, U+202F, U+205F, U+3000). U+200B and U+FEFF are not.
bool is_white_space(char32_t c);

// `s` without leading and trailing White_Space characters. Invalid bytes are never
// trimmed.
std::string_view trim_white_space(std::string_view s);

// True when `s` is empty after trim_white_space.
bool is_blank(std::string_view s);

// Number of Unicode scalar values in `s` (each invalid sequence counts as one).
std::size_t count_scalar_values(std::string_view s);

// Byte length of the first `n` scalar values of `s` (all of `s` when it has fewer).
std::size_t utf8_prefix_bytes(std::string_view s, std::size_t n);

// ASCII-only lower-casing (other bytes unchanged).
inline char ascii_lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
std::string ascii_lower(std::string_view s);

// Equality with ASCII letters compared case-insensitively.
bool ascii_iequals(std::string_view a, std::string_view b);

// Decodes bytes in a Windows/IBM code page (932, 936, 949, 950, 1250..1258, 437, 850,
// 10000 Mac Roman, 65001 UTF-8, 1200 UTF-16LE, ...) into UTF-8 through iconv. Undecodable
// bytes become U+FFFD. Returns nullopt when the code page is unknown to iconv.
std::optional<std::string> decode_code_page(std::string_view bytes, unsigned code_page);

}  // namespace trelvik
