// The HTML walk and the text and HTML file readers.
#include <gtest/gtest.h>

#include <chrono>

#include "extract/html.hpp"
#include "extract/text.hpp"
#include "extractor_test_util.hpp"

namespace trelvik {
namespace {

using testing::ScratchDir;

// One row of the walk table. Its name also becomes the generated test's name through the lambda at
// the end of the instantiation, so each name must be unique and made only of letters, digits and
// underscores.
struct HtmlCase {
  const char* name;
  const char* html;
  const char* expected;
};

// Holds no state: each parameter is passed to extract_html_text on its own.
class HtmlWalk : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(HtmlWalk, Text) {
  // The row's name is streamed on failure so that a mismatch points at its row.
  EXPECT_EQ(extract_html_text(GetParam().html), GetParam().expected) << GetParam().name;
}

// The expected strings show how the walk writes its output. A block element such as p, div, h1 or
// li starts with a line break, and its text ends with a space before the next break. Table cells
// are joined by tabs and each row ends with a line feed. A row whose cells are all blank is
// dropped. An outer cell holds the inner table's text with no separators, and the inner rows are
// also written on their own. Only elements with exactly the skipped names are dropped; text inside
// a skipped element within a cell is kept.
INSTANTIATE_TEST_SUITE_P(
    Part2104, HtmlWalk,
    ::testing::Values(
        // Text directly under <body> is kept like any other text.
        HtmlCase{"body_text_kept", "<body>Intro<p>Hello <b>world</b></p></body>",
                 "Intro \nHello world \n"},
        HtmlCase{"two_paragraphs_one_break", "<p>A</p><p>B</p>", "\nA \nB \n"},
        HtmlCase{"inline_elements_no_breaks", "<span>a</span><a href=x>b</a><em> c </em>",
                 "a b c "},
        HtmlCase{"skipped_elements",
                 "<header>H</header><nav>N</nav><script>var s;</script><style>p{}</style>"
                 "<noscript>NS</noscript><p>Body</p><footer>F</footer>",
                 "\nBody \n"},
        HtmlCase{"only_header_element_skipped", "<header-note>Kept</header-note><headers>K2</headers>",
                 "Kept K2 "},
        HtmlCase{"head_content_not_walked", "<html><head><title>T</title></head><body>x</body></html>",
                 "x "},
        HtmlCase{"table_rows", "<table><tr><td>CAS</td><td>64-17-5</td></tr>"
                               "<tr><td></td><td> </td></tr></table>",
                 "CAS\t64-17-5\n"},
        HtmlCase{"table_th_and_nested_markup",
                 "<table><thead><tr><th>Name</th><th><b>Conc</b>.</th></tr></thead>"
                 "<tbody><tr><td> Ethanol </td><td>99<sup>%</sup></td></tr></tbody></table>",
                 "Name\tConc.\nEthanol\t99%\n"},
        HtmlCase{"nested_table",
                 "<table><tr><td>Outer<table><tr><td>In1</td><td>In2</td></tr></table></td>"
                 "<td>X</td></tr></table>",
                 "OuterIn1In2\tIn1\tIn2\tX\nIn1\tIn2\n"},
        HtmlCase{"script_inside_cell_counts", "<table><tr><td>A<script>x</script></td></tr></table>",
                 "Ax\n"},
        HtmlCase{"table_after_text_no_break_added", "<span>t</span><table><tr><td>c</td></tr></table>",
                 "t c\n"},
        HtmlCase{"block_after_table", "<table><tr><td>c</td></tr></table><p>p</p>", "c\np \n"},
        HtmlCase{"br_breaks", "a<br>b", "a \nb "},
        HtmlCase{"headings_and_lists", "<h1>T</h1><ul><li>one</li><li>two</li></ul>",
                 "\nT \none \ntwo \n"},
        HtmlCase{"div_nesting_no_double_breaks", "<div><div><p>x</p></div></div>", "\nx \n"},
        HtmlCase{"entities_and_nbsp_trimmed", "<p>&nbsp;&amp;&#x3000;</p>", "\n& \n"},
        HtmlCase{"ideographic_space_trimmed", "<p>\u3000\u5b89\u5168\u3000</p>", "\n\u5b89\u5168 \n"},
        HtmlCase{"comments_ignored", "<p>a<!-- hidden -->b</p>", "\na b \n"},
        HtmlCase{"malformed_repaired", "<p>unclosed <b>bold", "\nunclosed bold \n"},
        HtmlCase{"template_contents_not_walked", "<template><p>t</p></template><p>x</p>", "\nx \n"},
        HtmlCase{"svg_style_skipped", "<svg><style>.a{}</style><text>s</text></svg>", "s "},
        HtmlCase{"empty_document", "", ""},
        HtmlCase{"frameset_has_no_body", "<html><frameset><frame src=a></frameset></html>", ""}),
    [](const ::testing::TestParamInfo<HtmlCase>& info) { return std::string(info.param.name); });

// Concatenates n copies of s; an n of zero or less gives an empty string. It builds the deep
// inputs below.
std::string repeat(std::string_view s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

TEST(HtmlWalk, DeepNestingIsFlattenedQuickly) {
  // Tree building is quadratic in the nesting depth: 200,000 nested elements would take
  // hours without the flattening (and all of the stack without the iterative walk).
  const auto start = std::chrono::steady_clock::now();
  // 200,000 unclosed divs give the same single pair of breaks as one div would: depth adds no
  // breaks.
  EXPECT_EQ(extract_html_text(repeat("<div>", 200000) + "deep"), "\ndeep \n");
  EXPECT_EQ(extract_html_text(repeat("<span>", 200000) + "deep"), "deep ");
  // A trailing slash does not close a non-void HTML element, so every "<div/>" still opens one. In
  // the next line the stray "</b>" matches no open element and changes nothing.
  EXPECT_EQ(extract_html_text(repeat("<div/>", 200000) + "deep"), "\ndeep \n");
  EXPECT_EQ(extract_html_text(repeat("<div></b>", 200000) + "deep"), "\ndeep \n");
  // Only the tail of 20,000 nested tables is checked: the last cell's x ends its row.
  const std::string tables = extract_html_text(repeat("<table><tr><td>x", 20000));
  EXPECT_EQ(tables.substr(tables.size() - 2), "x\n");
  // One time bound covers all five calls together.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

TEST(FlattenDeepMarkup, LeavesOrdinaryMarkupAlone) {
  // Nothing goes over the limit, so nullopt is returned. Here the second p closes the first, which
  // keeps the depth at 2.
  EXPECT_EQ(flatten_deep_markup("<div><p>a<p>b</div>", 2), std::nullopt);
  // Paragraphs and list items that close each other, and void br tags, do not build depth.
  EXPECT_EQ(flatten_deep_markup(repeat("<p>x", 100) + repeat("<li>y", 100) + repeat("<br>", 100), 2),
            std::nullopt);
  // A '>' inside a quoted attribute value does not end the tag, and a self-closed svg path adds no
  // depth.
  EXPECT_EQ(flatten_deep_markup("<svg>" + repeat("<path d='a>b'/>", 100) + "</svg><div>a</div>", 3),
            std::nullopt);
  EXPECT_EQ(flatten_deep_markup(repeat("<div>a</div>", 100), 1), std::nullopt);
  // Tags inside a comment, or inside script text, are not counted.
  EXPECT_EQ(flatten_deep_markup("<!-- <div><div><div> --><div>", 1), std::nullopt);
  EXPECT_EQ(flatten_deep_markup("<script>'<div><div><div>'</script><div>", 1), std::nullopt);
}

TEST(FlattenDeepMarkup, DropsTagsBeyondTheLimitKeepsText) {
  // With a limit of 2, the third div and its end tag are dropped and x and y stay inside the outer
  // two.
  EXPECT_EQ(flatten_deep_markup("<div><div><div>x</div>y</div></div>", 2),
            std::optional<std::string>("<div><div>xy</div></div>"));
  // Beyond the limit a script's text is dropped along with its tags. The b tag goes whole despite
  // the quoted '>', and its text t is kept. The open divs are left unclosed.
  EXPECT_EQ(flatten_deep_markup("<div><div><script>hidden</script><b title='>'>t</b>", 2),
            std::optional<std::string>("<div><div>t"));
  const std::string deep_tables = repeat("<table><tr><td>", 40) + "x";
  auto flat = flatten_deep_markup(deep_tables, MAX_HTML_NESTING);
  ASSERT_TRUE(flat.has_value());
  // The result starts with 32 complete table/tr/td groups followed by a tr and td whose table was
  // dropped, so the limit falls inside the 33rd group.
  EXPECT_EQ(flat->find(repeat("<table><tr><td>", 32) + "<tr><td>"), 0u);
}

TEST(TextFile, ReadsUtf8WithBom) {
  ScratchDir dir;
  auto p = dir.write("bom.txt", "\xEF\xBB\xBFhello\n\xe5\xae\x89\xe5\x85\xa8");
  auto r = read_text_file(p);
  ASSERT_TRUE(r.ok()) << r.error().display();
  // The byte-order mark is kept in the result, not stripped.
  EXPECT_EQ(*r, "\xEF\xBB\xBFhello\n\xe5\xae\x89\xe5\x85\xa8");
}

TEST(TextFile, StrictUtf8Refusal) {
  ScratchDir dir;
  const std::pair<const char*, std::string> cases[] = {
      {"sjis.txt", "\x88\xc0\x91\x53"},                  // Shift_JIS
      {"utf16.txt", std::string("\xff\xfe" "a\0b\0", 6)},  // UTF-16LE with BOM
      {"overlong.txt", "\xc0\xaf"},
      {"surrogate.txt", "\xed\xa0\x80"},
      {"above_max.txt", "\xf4\x90\x80\x80"},
      {"truncated.txt", "ok\xe3\x81"},
  };
  // Every kind of malformed input gives the same message; nothing tells which byte failed.
  for (const auto& [name, bytes] : cases) {
    auto r = read_text_file(dir.write(name, bytes));
    ASSERT_FALSE(r.ok()) << name;
    EXPECT_EQ(r.error().display(), "Extraction failed: stream did not contain valid UTF-8") << name;
  }
}

TEST(TextFile, MissingFileGivesOsText) {
  auto r = read_text_file("/nonexistent/trelvik/x.txt");
  ASSERT_FALSE(r.ok());
  // The display holds the operating system's error text and its number.
  EXPECT_EQ(r.error().display(), "Extraction failed: No such file or directory (os error 2)");
}

// The declared charset is ignored: the body is read as UTF-8 and walked, and the head is left out
// of the output.
TEST(HtmlFile, ReadsAndWalks) {
  ScratchDir dir;
  auto p = dir.write("p.html",
                     "<html><head><meta charset=\"shift_jis\"><title>x</title></head>"
                     "<body><p>\xe5\xae\x89\xe5\x85\xa8</p></body></html>");
  auto r = read_html_file(p);
  ASSERT_TRUE(r.ok()) << r.error().display();
  EXPECT_EQ(*r, "\n\xe5\xae\x89\xe5\x85\xa8 \n");
}

TEST(HtmlFile, NotUtf8IsRefused) {
  ScratchDir dir;
  auto r = read_html_file(dir.write("p.htm", "<p>\x88\xc0</p>"));
  ASSERT_FALSE(r.ok());
  // An HTML file that is not valid UTF-8 is refused with the same message as a text file.
  EXPECT_EQ(r.error().display(), "Extraction failed: stream did not contain valid UTF-8");
}

}  // namespace
}  // namespace trelvik
