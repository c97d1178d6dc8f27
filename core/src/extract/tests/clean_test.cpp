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
        // Repeated lines without form feeds: one page, so nothing is page furniture.
        Case{"header_three_times_kept", "H\nx1\nH\nx2\nH", BIG, "H\nx1\nH\nx2\nH\n"},
        Case{"header_four_times_kept_without_pages", "H\nx1\nH\nx2\nH\nx3\nH\nx4", BIG,
             "H\nx1\nH\nx2\nH\nx3\nH\nx4\n"},
        Case{"line_81_bytes_never_removed", repeat(k81 + "\n", 5), BIG, repeat(k81 + "\n", 5)},
        Case{"japanese_27_chars_kept", repeat(JA27 + "\n", 4), BIG, repeat(JA27 + "\n", 4)},
        Case{"case_sensitive_repeats", "Page\npage\nPage\nPAGE\nPage\npage", BIG,
             "Page\npage\nPage\nPAGE\nPage\npage\n"},
        // The limit and its marker.
        Case{"cut_after_added_line_feed", "0123456789", 10, "0123456789" + MARKER},
        Case{"equal_length_no_marker", "abc", 4, "abc\n"},
        Case{"cut_inside_line", "abcdef\nghi", 3, "abc" + MARKER},
        Case{"cut_counts_characters", "\u3042\u3044\u3046\u3048\u304a", 2, "\u3042\u3044" + MARKER},
        Case{"cut_supplementary", "\U0001F600\U0001F601", 1, "\U0001F600" + MARKER},
        Case{"cut_after_line_feed", "ab\ncd", 3, "ab\n" + MARKER}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// ---- Page furniture ----
//
// Texts as the PDF readers give them: every page's lines, each followed by a line feed,
// and a form feed ending the page. The cleaned text keeps the blank line of the last form
// feed.

using Page = std::vector<std::string>;

std::string paged(const std::vector<Page>& pages) {
  std::string out;
  for (const Page& page : pages) {
    for (const std::string& line : page) out += line + "\n";
    out += "\f";
  }
  return out;
}

// A cleaned text: every line followed by a line feed.
std::string cleaned(const std::vector<Page>& pages) {
  std::string out;
  for (const Page& page : pages)
    for (const std::string& line : page) out += line + "\n";
  return out;
}

struct PagedCase {
  const char* name;
  std::string input;
  std::string expected;
};

void PrintTo(const PagedCase& c, std::ostream* os) { *os << c.name; }

class PageFurnitureTable : public ::testing::TestWithParam<PagedCase> {};

TEST_P(PageFurnitureTable, DropsOnlyFurniture) {
  const PagedCase& c = GetParam();
  EXPECT_EQ(clean_extracted_text(c.input, BIG), c.expected) << c.name;
}

const std::string HEAD1 = "ACME Chemical Co.";
const std::string HEAD2 = "Safety Data Sheet: Acetone";
const std::string FOOT = "Revision date 2024-01-01";
const std::string CAS = "67-64-1";

std::string page_of_5(int n) { return "Page " + std::to_string(n) + " of 5"; }

// A five-page sheet with a two-line header, a footer and a page number on every page, and
// the substance's CAS number in sections 3, 8, 11, 12 and 15, away from the page edges.
const std::vector<Page> SHEET_BODIES = {
    {"SECTION 1: Identification", "Product name: Acetone", "SECTION 2: Hazard identification",
     "Flammable liquids, Category 2", "SECTION 3: Composition", "Acetone", CAS, "100 %",
     "SECTION 4: First-aid measures", "Rinse with water."},
    {"SECTION 8: Exposure controls", "Acetone", CAS, "TWA 500 ppm", "Wear protective gloves."},
    {"SECTION 11: Toxicological information", "Acetone", CAS, "LD50 oral rat 5800 mg/kg",
     "SECTION 12: Ecological information", "Acetone", CAS, "LC50 fish 5540 mg/l", "No data available"},
    {"SECTION 14: Transport information", "UN 1090", "3", "SECTION 15: Regulatory information", "Acetone", CAS,
     "Listed", "No data available"},
    {"SECTION 16: Other information", "No data available"},
};

std::vector<Page> sheet(bool furniture_everywhere) {
  std::vector<Page> pages;
  for (std::size_t i = 0; i < SHEET_BODIES.size(); ++i) {
    Page page;
    if (furniture_everywhere || i == 0) page = {HEAD1, HEAD2};
    page.insert(page.end(), SHEET_BODIES[i].begin(), SHEET_BODIES[i].end());
    if (furniture_everywhere || i == 0) page.push_back(FOOT);
    page.push_back(page_of_5(static_cast<int>(i + 1)));
    pages.push_back(std::move(page));
  }
  return pages;
}

// `pages` pages, each `header` then `body_lines` lines of its own.
std::vector<Page> headed_pages(const std::string& header, int pages, int body_lines = 4) {
  std::vector<Page> out;
  for (int p = 1; p <= pages; ++p) {
    Page page = {header};
    for (int i = 1; i <= body_lines; ++i) page.push_back("p" + std::to_string(p) + " line " + std::to_string(i));
    out.push_back(std::move(page));
  }
  return out;
}

// `pages` with `header` removed from every page after the first.
std::vector<Page> first_header_only(std::vector<Page> pages) {
  for (std::size_t i = 1; i < pages.size(); ++i) pages[i].erase(pages[i].begin());
  return pages;
}

std::vector<Page> with_last(std::vector<Page> pages, Page last) {
  pages.push_back(std::move(last));
  return pages;
}

// A header on pages 2 to 5, and the same text once in the middle of page 1 (the
// supplier's name in section 1): that first occurrence stays, every header goes.
std::vector<Page> cover_then_headers(bool headers) {
  std::vector<Page> pages = {{"Cover", "SECTION 1: Identification", "Product name: Acetone", "Supplier",
                              HEAD1, "Emergency telephone 03-0000-0000", "SECTION 2: Hazard identification",
                              "Flammable liquids, Category 2"}};
  for (int p = 2; p <= 5; ++p) {
    Page page = {"Section text " + std::to_string(p), "more text " + std::to_string(p)};
    if (headers) page.insert(page.begin(), HEAD1);
    pages.push_back(std::move(page));
  }
  return pages;
}

// The header line of every page: in the middle of page 2 as well (not an edge there).
std::vector<Page> header_also_in_the_middle(bool later_headers) {
  std::vector<Page> pages = headed_pages(HEAD1, 4, 7);
  pages[1].insert(pages[1].begin() + 4, HEAD1);
  if (!later_headers) {
    for (std::size_t i = 1; i < pages.size(); ++i) pages[i].erase(pages[i].begin());
  }
  return pages;
}

// A sheet whose rulings and blank lines stand before a line: they do not count, so the
// line is the third kept line of each page, an edge line.
std::vector<Page> ruled_pages(bool marker_on_every_page) {
  std::vector<Page> pages;
  for (int p = 1; p <= 4; ++p) {
    Page page = {"=====", "", "Title " + std::to_string(p), "", "-----", "Subtitle " + std::to_string(p)};
    if (marker_on_every_page || p == 1) page.push_back("CONFIDENTIAL");
    for (int i = 1; i <= 5; ++i) page.push_back("p" + std::to_string(p) + " body " + std::to_string(i));
    pages.push_back(std::move(page));
  }
  return pages;
}

// Pass 1 of ruled_pages: rulings go, a blank run stays as one empty line.
std::vector<Page> ruled_pages_cleaned(bool marker_on_every_page) {
  std::vector<Page> pages;
  for (int p = 1; p <= 4; ++p) {
    Page page = {"", "Title " + std::to_string(p), "", "Subtitle " + std::to_string(p)};
    if (marker_on_every_page || p == 1) page.push_back("CONFIDENTIAL");
    for (int i = 1; i <= 5; ++i) page.push_back("p" + std::to_string(p) + " body " + std::to_string(i));
    pages.push_back(std::move(page));
  }
  pages.push_back({""});
  return pages;
}

// A line that stands fourth from the top and fourth from the bottom of every page is no
// edge line, however many pages repeat it.
std::vector<Page> fourth_line_pages() {
  std::vector<Page> pages;
  for (int p = 1; p <= 6; ++p) {
    pages.push_back({"a" + std::to_string(p), "b" + std::to_string(p), "c" + std::to_string(p), "Hazard class 3",
                     "x" + std::to_string(p), "y" + std::to_string(p), "z" + std::to_string(p)});
  }
  return pages;
}

std::vector<Page> last_blank(std::vector<Page> pages) { return with_last(std::move(pages), {""}); }

INSTANTIATE_TEST_SUITE_P(
    PageFurniture, PageFurnitureTable,
    ::testing::Values(
        PagedCase{"five_page_sheet_header_and_footer_once_page_numbers_and_cas_kept", paged(sheet(true)),
                  cleaned(last_blank(sheet(false)))},
        PagedCase{"furniture_also_in_the_middle_of_a_page_keeps_that_copy", paged(header_also_in_the_middle(true)),
                  cleaned(last_blank(header_also_in_the_middle(false)))},
        PagedCase{"first_occurrence_away_from_the_edges_kept", paged(cover_then_headers(true)),
                  cleaned(last_blank(cover_then_headers(false)))},
        PagedCase{"header_on_four_pages_kept_once", paged(headed_pages(HEAD1, 4)),
                  cleaned(last_blank(first_header_only(headed_pages(HEAD1, 4))))},
        PagedCase{"header_on_exactly_three_pages_kept_three_times",
                  paged(with_last(headed_pages(HEAD1, 3), {"p4 line 1", "p4 line 2"})),
                  cleaned(last_blank(with_last(headed_pages(HEAD1, 3), {"p4 line 1", "p4 line 2"})))},
        PagedCase{"japanese_header_of_78_bytes_removed", paged(headed_pages(JA26, 4)),
                  cleaned(last_blank(first_header_only(headed_pages(JA26, 4))))},
        PagedCase{"japanese_header_of_81_bytes_kept", paged(headed_pages(JA27, 4)),
                  cleaned(last_blank(headed_pages(JA27, 4)))},
        PagedCase{"header_of_80_bytes_removed", paged(headed_pages(k80, 5)),
                  cleaned(last_blank(first_header_only(headed_pages(k80, 5))))},
        PagedCase{"header_of_81_bytes_kept", paged(headed_pages(k81, 5)), cleaned(last_blank(headed_pages(k81, 5)))},
        PagedCase{"no_form_feed_line_repeated_ten_times_all_kept", repeat(HEAD1 + "\n" + CAS + "\n", 10),
                  repeat(HEAD1 + "\n" + CAS + "\n", 10)},
        PagedCase{"fourth_line_of_every_page_is_no_edge", paged(fourth_line_pages()),
                  cleaned(last_blank(fourth_line_pages()))},
        PagedCase{"rulings_and_blank_lines_do_not_count_as_edge_lines", paged(ruled_pages(true)),
                  cleaned(ruled_pages_cleaned(false))},
        // Pages are counted, not occurrences: four copies on two pages stay.
        PagedCase{"edges_of_two_pages_only", paged({{"H", "a", "H"}, {"H", "b", "H"}}), "H\na\nH\nH\nb\nH\n\n"},
        PagedCase{"trimmed_before_counting", paged({{"H", "a"}, {"  H", "b"}, {"H  ", "c"}, {"\tH", "d"}}),
                  "H\na\nb\nc\nd\n\n"},
        PagedCase{"case_sensitive", paged({{"Page", "a"}, {"page", "b"}, {"Page", "c"}, {"PAGE", "d"}, {"Page", "e"}}),
                  "Page\na\npage\nb\nPage\nc\nPAGE\nd\nPage\ne\n\n"},
        // The blank lines around a removed header stay, so empty lines can follow each other.
        PagedCase{"removal_leaves_empty_lines", paged({{"H", "", "A", ""}, {"H", "", "B", ""}, {"H", "", "C", ""},
                                                       {"H", "", "D", ""}}),
                  "H\n\nA\n\n\nB\n\n\nC\n\n\nD\n\n"},
        // Form feeds as pdftotext writes them: at the start of a page's first line, and a
        // page ending with an empty line; carriage returns belong to the line breaks.
        PagedCase{"form_feed_at_line_start_and_crlf",
                  "H\r\na\r\n\r\n\fH\r\nb\r\n\r\n\fH\r\nc\r\n\r\n\fH\r\nd\r\n\r\n\f", "H\na\n\nb\n\nc\n\nd\n\n"},
        // Empty pages (two form feeds in a row) are pages without lines.
        PagedCase{"empty_pages_between", "H\na\n\f\f\fH\nb\n\fH\nc\n\f\fH\nd\n\f", "H\na\nb\nc\nd\n\n"}),
    [](const ::testing::TestParamInfo<PagedCase>& info) { return std::string(info.param.name); });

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
