// platform/unicode: the helpers the extractor relies on.
#include "base/unicode.hpp"

#include <gtest/gtest.h>

namespace trelvik {
namespace {

// ASCII 9 to 13 and space count, and so do the non-ASCII White_Space code points; zero-width
// space, BOM, NUL, U+001C, U+180E and word joiner do not.
TEST(Unicode, WhiteSpaceIsTheUnicodeProperty) {
  for (char32_t c : {U'\t', U'\n', U'\v', U'\f', U'\r', U' ', U'\u0085', U'\u00A0', U'\u1680',
                     U'\u2000', U'\u2005', U'\u200A', U'\u2028', U'\u2029', U'\u202F', U'\u205F',
                     U'\u3000'}) {
    EXPECT_TRUE(is_white_space(c)) << static_cast<unsigned>(c);
  }
  for (char32_t c : {U'\u200B', U'\uFEFF', U'a', U'\u0000', U'\u001C', U'\u180E', U'\u2060'}) {
    EXPECT_FALSE(is_white_space(c)) << static_cast<unsigned>(c);
  }
}

TEST(Unicode, Trim) {
  // Trimming removes white space only at the ends and keeps zero-width spaces; an invalid byte
  // stops trimming but stays in the result.
  EXPECT_EQ(trim_white_space("\u3000 a b\u00A0\n"), "a b");
  EXPECT_EQ(trim_white_space("\u200Bx\u200B"), "\u200Bx\u200B");
  EXPECT_EQ(trim_white_space(" \xff "), "\xff");
  EXPECT_EQ(trim_white_space(" \t "), "");
  EXPECT_TRUE(is_blank("\u2028\u3000"));
  EXPECT_FALSE(is_blank("\uFEFF"));
}

TEST(Unicode, StrictValidation) {
  // Strict means each listed malformed sequence is rejected, not only undecodable bytes; the empty
  // string and a lone BOM are valid.
  EXPECT_TRUE(is_valid_utf8(""));
  EXPECT_TRUE(is_valid_utf8("a\u00e9\u3042\U0001F600"));
  EXPECT_TRUE(is_valid_utf8("\xEF\xBB\xBF"));
  for (const char* bad : {"\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xff",
                          "\xe3\x81", "\x80", "\xf8\x88\x80\x80\x80"}) {
    EXPECT_FALSE(is_valid_utf8(bad)) << bad;
  }
}

TEST(Unicode, LossyAndCounting) {
  // Each invalid sequence becomes one U+FFFD, and decoding goes on after it.
  EXPECT_EQ(utf8_lossy("a\xff" "b\xe3\x81"), "a\uFFFDb\uFFFD");
  // The maximal invalid prefix becomes one replacement character.
  EXPECT_EQ(utf8_lossy("\xe3\x81" "a"), "\uFFFDa");
  // Counts are in scalar values, not bytes: "a" and U+3042 span 1 + 3 = 4 bytes, and asking for
  // more values than exist returns the whole length.
  EXPECT_EQ(count_scalar_values("a\u3042\U0001F600"), 3u);
  EXPECT_EQ(utf8_prefix_bytes("a\u3042\U0001F600", 2), 4u);
  EXPECT_EQ(utf8_prefix_bytes("ab", 5), 2u);
}

TEST(Unicode, CodePages) {
  // Numbers go through iconv_name; an unknown one gives nullopt, and a truncated double-byte
  // sequence becomes one U+FFFD.
  EXPECT_EQ(decode_code_page("\x83\x47\x83\x5e\x87\x40", 932), "\u30a8\u30bf\u2460");
  EXPECT_EQ(decode_code_page("caf\xe9", 1252), "caf\u00e9");
  EXPECT_EQ(decode_code_page("\x80", 1252), "\u20ac");
  EXPECT_EQ(decode_code_page("\xb0\xa1", 936), "\u554a");
  EXPECT_EQ(decode_code_page("a\x83", 932), "a\uFFFD");  // a truncated double-byte character
  EXPECT_EQ(decode_code_page("x", 99999), std::nullopt);
}

}  // namespace
}  // namespace trelvik
