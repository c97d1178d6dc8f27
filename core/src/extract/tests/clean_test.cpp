// clean_extracted_text.
#include "extract/clean.hpp"

#include <gtest/gtest.h>

#include <string>

namespace trelvik {
namespace {

const std::string MARKER = "\n[\u30c6\u30ad\u30b9\u30c8\u7701\u7565]\n";
constexpr std::uint64_t BIG = 1'000'000;

struct Case {
  const char* name;
  std::string input;
  std::uint64_t max_chars;
  std::string expected;
};

std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

class CleanTable : public ::testing::TestWithParam<Case> {};

TEST_P(CleanTable, Cleans) {
  const Case& c = GetParam();
  EXPECT_EQ(clean_extracted_text(c.input, c.max_chars), c.expected) << c.name;
}

const std::string JA26 = repeat("\u3042", 26);  // 78 bytes
const std::string JA27 = repeat("\u3042", 27);  // 81 bytes
const std::string k80 = repeat("h", 80);
const std::string k81 = repeat("h", 81);

INSTANTIATE_TEST_SUITE_P(
    Part2105, CleanTable,
    ::testing::Values(
        // Empty input and max_chars 0.
        Case{"empty", "", BIG, ""},
        Case{"empty_zero_limit", "", 0, ""},
        Case{"zero_limit_non_empty", "abc", 0, MARKER},
        Case{"blank_only", " \t \n\n \u3000 \n", BIG, "\n"},
        // Lines, line feeds and carriage returns.
        Case{"indented_with_blank_run", "   first\n\n\n\n\tsecond  ", BIG, "first\n\nsecond\n"},
        Case{"leading_blank_lines", "\n\nabc", BIG, "\nabc\n"},
        Case{"crlf", "a\r\nb\r\n", BIG, "a\nb\n"},
        Case{"no_empty_last_line", "a\n", BIG, "a\n"},
        Case{"tab_kept_inside", "a\tb", BIG, "a\tb\n"},
        Case{"bel_removed", "a\x07" "b", BIG, "ab\n"},
        Case{"lone_cr_removed", "a\rb", BIG, "ab\n"},
        Case{"nul_and_esc_removed", std::string("a\0b\x1b" "c", 5), BIG, "abc\n"},
        Case{"del_kept", "a\x7f" "b", BIG, "a\x7f" "b\n"},
        Case{"control_then_trim_again", "\x01 a \x02", BIG, "a\n"},
        // The white space set: Unicode White_Space, U+3000 included; U+200B and U+FEFF not.
        Case{"ideographic_space_trimmed", "\u3000\u3000\u6587\u3000", BIG, "\u6587\n"},
        Case{"nbsp_trimmed", "\u00a0x\u00a0", BIG, "x\n"},
        Case{"nel_trimmed", "\u0085x\u0085", BIG, "x\n"},
        Case{"en_quad_to_hair_space_trimmed", "\u2000\u200ax\u2009", BIG, "x\n"},
        Case{"line_separator_trimmed", "\u2028x\u2029", BIG, "x\n"},
        Case{"narrow_nbsp_and_mmsp_trimmed", "\u202fx\u205f\u1680", BIG, "x\n"},
        Case{"vt_ff_trimmed", "\x0bx\x0c", BIG, "x\n"},
        Case{"zwsp_not_white_space", "\u200bx\u200b", BIG, "\u200bx\u200b\n"},
        Case{"bom_not_white_space", "\ufeffx", BIG, "\ufeffx\n"},
        Case{"zwsp_line_not_blank", "\u200b", BIG, "\u200b\n"},
        // The decoration set.
        Case{"five_hyphens_dropped", "a\n-----\nb", BIG, "a\nb\n"},
        Case{"two_hyphens_kept", "--", BIG, "--\n"},
        Case{"one_asterisk_kept", "*", BIG, "*\n"},
        Case{"three_hyphens_dropped", "---", BIG, ""},
        Case{"box_drawing_dropped", "\u2500\u2500\u2500\u2500\u2500\u2500", BIG, ""},
        Case{"spaced_hyphens_kept", "- - -", BIG, "- - -\n"},
        Case{"page_number_kept", "- 3 -", BIG, "- 3 -\n"},
        Case{"heading_between_equals_kept", "=== Section ===", BIG, "=== Section ===\n"},
        Case{"indented_ruling_dropped", "   ======   ", BIG, ""},
        Case{"all_ascii_decorations", "#*+-/=\\_|~", BIG, ""},
        Case{"middle_dot_and_bullet", "\u00b7\u2022\u00b7", BIG, ""},
        Case{"box_drawing_set", "\u2501\u2504\u2505\u2508\u2509\u254c\u254d\u2574\u2576\u2578",
             BIG, ""},
        Case{"not_decoration_periods", "...", BIG, "...\n"},
        Case{"not_decoration_double_line", "\u2550\u2550\u2550", BIG, "\u2550\u2550\u2550\n"},
        Case{"not_decoration_light_vertical", "\u2502\u2502\u2502", BIG, "\u2502\u2502\u2502\n"},
        Case{"not_decoration_half_line_2575", "\u2575\u2575\u2575", BIG, "\u2575\u2575\u2575\n"},
        Case{"blank_lines_around_ruling_collapse", "a\n\n-----\n\nb", BIG, "a\n\nb\n"},
        // Repeated lines.
        Case{"header_four_times_kept_once", "H\nx1\nH\nx2\nH\nx3\nH\nx4", BIG, "H\nx1\nx2\nx3\nx4\n"},
        Case{"header_three_times_kept", "H\nx1\nH\nx2\nH", BIG, "H\nx1\nH\nx2\nH\n"},
        Case{"line_80_bytes_removed", repeat(k80 + "\n", 4), BIG, k80 + "\n"},
        Case{"line_81_bytes_never_removed", repeat(k81 + "\n", 5), BIG, repeat(k81 + "\n", 5)},
        Case{"japanese_26_chars_removed", repeat(JA26 + "\n", 4), BIG, JA26 + "\n"},
        Case{"japanese_27_chars_kept", repeat(JA27 + "\n", 4), BIG, repeat(JA27 + "\n", 4)},
        Case{"case_sensitive_repeats", "Page\npage\nPage\nPAGE\nPage\npage", BIG,
             "Page\npage\nPage\nPAGE\nPage\npage\n"},
        Case{"trimmed_before_counting", "H\n  H\nH  \n\tH", BIG, "H\n"},
        Case{"removal_leaves_empty_lines", "H\n\nA\n\nH\n\nB\n\nH\n\nC\n\nH", BIG,
             "H\n\nA\n\n\nB\n\n\nC\n\n"},
        // The limit and its marker.
        Case{"cut_after_added_line_feed", "0123456789", 10, "0123456789" + MARKER},
        Case{"equal_length_no_marker", "abc", 4, "abc\n"},
        Case{"cut_inside_line", "abcdef\nghi", 3, "abc" + MARKER},
        Case{"cut_counts_characters", "\u3042\u3044\u3046\u3048\u304a", 2, "\u3042\u3044" + MARKER},
        Case{"cut_supplementary", "\U0001F600\U0001F601", 1, "\U0001F600" + MARKER},
        Case{"cut_after_line_feed", "ab\ncd", 3, "ab\n" + MARKER}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

TEST(Clean, MarkerHasTenCharactersAnd22Bytes) {
  EXPECT_EQ(TEXT_OMITTED_MARKER, MARKER);
  EXPECT_EQ(TEXT_OMITTED_MARKER.size(), 22u);
}

TEST(Clean, InvalidUtf8BecomesReplacementCharacter) {
  EXPECT_EQ(clean_extracted_text("a\xff" "b", BIG), "a\uFFFDb\n");
}

TEST(Clean, EveryNonEmptyResultEndsWithLineFeed) {
  for (const char* s : {"a", "\n\nb\n\n", "x\r", "--\n--\n--\n--"}) {
    const std::string out = clean_extracted_text(s, BIG);
    ASSERT_FALSE(out.empty()) << s;
    EXPECT_EQ(out.back(), '\n') << s;
  }
}

TEST(Clean, SplitLines) {
  EXPECT_EQ(split_text_lines(""), std::vector<std::string_view>{});
  EXPECT_EQ(split_text_lines("a\n"), std::vector<std::string_view>{"a"});
  EXPECT_EQ(split_text_lines("a\r\n\nb"), (std::vector<std::string_view>{"a", "", "b"}));
  EXPECT_EQ(split_text_lines("a\r"), std::vector<std::string_view>{"a\r"});
}

TEST(Clean, LargeInputSmallLimit) {
  std::string big;
  for (int i = 0; i < 200000; ++i) big += "line " + std::to_string(i) + "\n";
  const std::string out = clean_extracted_text(big, 20);
  EXPECT_EQ(out, "line 0\nline 1\nline 2" + MARKER);
}

}  // namespace
}  // namespace trelvik
