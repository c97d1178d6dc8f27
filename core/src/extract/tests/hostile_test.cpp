// Crafted documents that once crashed the process or held it for minutes: each is built
// here (never stored large) and read in a child process with an address-space limit, so
// that a regression fails the test instead of taking the test runner down.
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <chrono>
#include <cstring>
#include <functional>

#include "extract/docx.hpp"
#include "extract/extract.hpp"
#include "extract/html.hpp"
#include "extract/spreadsheet.hpp"
#include "extract/spreadsheet_formats.hpp"
#include "extractor_test_util.hpp"
#include "testing/child_run.hpp"

namespace trelvik {
namespace {

using testing::build_zip;
using testing::put16;
using testing::put32;
using testing::ScratchDir;
using testing::stored;
using testing::ZipMember;

// Address-space cap for each child: 2560 MiB.
constexpr rlim_t ADDRESS_SPACE = 2560ULL << 20;
// 2 << 20 KiB is 2,097,152 KiB. This is below the address-space cap, so a test can fail on a high
// peak that did not hit the cap.
constexpr long PEAK_LIMIT_KIB = 2L << 20;  // 2 GiB
constexpr int GIVE_UP_SECONDS = 120;       // only so that a hang cannot block the run

using testing::ChildOutcome;

// Runs `f` in a forked child limited to ADDRESS_SPACE and returns what it returned.
ChildOutcome run_in_child(const std::function<std::string()>& f) {
  return testing::run_in_child(f, ADDRESS_SPACE, GIVE_UP_SECONDS);
}

// The reserve lets the very large repeated strings built below be made with a single allocation.
std::string repeat(std::string_view s, std::size_t n) {
  std::string out;
  out.reserve(s.size() * n);
  for (std::size_t i = 0; i < n; ++i) out += s;
  return out;
}

// A child returns a single string, so success and failure are folded into the text or the error's
// display text.
template <class T>
std::string text_or_error(ConvertResult<T> r) {
  return r ? *r : r.error().display();
}

// --- DOCX ----------------------------------------------------------------------------------

const char DOCX_START[] =
    "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
    "<w:body>";
const char DOCX_END[] = "</w:body></w:document>";

std::string docx(const std::string& body) {
  // The smallest DOCX these tests need: one stored member, word/document.xml, holding the body
  // between the fixed start and end tags.
  return build_zip({stored("word/document.xml", DOCX_START + body + DOCX_END)});
}

std::string paragraph(std::string_view text) {
  return "<w:p><w:r><w:t>" + std::string(text) + "</w:t></w:r></w:p>";
}

struct DocxCase {
  const char* name;
  std::string body;
  std::string expected;
};

TEST(HostileDocx, DeepWrappersAreWalkedWithoutRecursion) {
  // 80,000 levels of nesting, meant to be far deeper than a stack-recursive walk could go.
  constexpr std::size_t DEPTH = 80000;
  const std::string row = "<w:tr><w:tc>" + paragraph("cell") + "</w:tc></w:tr>";
  // Pieces are joined with "\r\n". In the last case, "a", two empty pieces and "b" give three
  // separators.
  const DocxCase cases[] = {
      {"customXml", repeat("<w:customXml>", DEPTH) + paragraph("deep") + repeat("</w:customXml>", DEPTH),
       "deep"},
      {"sdt", repeat("<w:sdt><w:sdtContent>", DEPTH) + paragraph("deep") +
                  repeat("</w:sdtContent></w:sdt>", DEPTH) + paragraph("after"),
       "deep\r\nafter"},
      {"sdt_in_table", "<w:tbl>" + repeat("<w:sdt><w:sdtContent>", DEPTH) + row +
                           repeat("</w:sdtContent></w:sdt>", DEPTH) + "</w:tbl>",
       "cell"},
      {"sdt_in_row", "<w:tbl><w:tr>" + repeat("<w:customXml>", DEPTH) + "<w:tc>" + paragraph("cell") +
                         "</w:tc>" + repeat("</w:customXml>", DEPTH) + "</w:tr></w:tbl>",
       "cell"},
      // Empty content controls still give one empty piece each, nested or not.
      {"empty_controls", paragraph("a") + "<w:sdt><w:sdtContent><w:sdt/></w:sdtContent></w:sdt>" +
                             "<w:sdt/>" + paragraph("b"),
       "a\r\n\r\n\r\nb"},
  };
  for (const auto& c : cases) {
    const std::string bytes = docx(c.body);
    const ChildOutcome out =
        run_in_child([&] { return text_or_error(extract_docx_text_from_bytes(bytes)); });
    EXPECT_EQ(out.text, c.expected) << c.name;
  }
}

// A deflated member: `prefix`, `unit` repeated `count` times, `suffix`, built from one
// compressed block of units repeated (a few hundred KiB for hundreds of MiB).
ZipMember deflated_repeat(std::string name, const std::string& prefix, const std::string& unit,
                          std::size_t count, const std::string& suffix) {
  // Units per 1 MiB block, rounded down. For the 6-byte "<w:p/>" that is 174,762 units, so one
  // block is 1,048,572 bytes.
  const std::size_t per_block = (1u << 20) / unit.size();
  const std::string block = repeat(unit, per_block);
  z_stream z{};
  EXPECT_EQ(deflateInit2(&z, 9, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY), Z_OK);
  auto compress = [&](const std::string& in, int flush) {
    std::string out(in.size() + 1024, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.data()));
    z.avail_in = static_cast<uInt>(in.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, flush);
    out.resize(out.size() - z.avail_out);
    return out;
  };
  auto crc_of = [](const std::string& s) {
    return crc32(0, reinterpret_cast<const Bytef*>(s.data()), static_cast<uInt>(s.size()));
  };
  // Each full flush ends on a byte boundary and clears the match history, so the block's
  // compressed bytes can be appended again and again and still inflate correctly.
  std::string data = compress(prefix, Z_FULL_FLUSH);
  const std::string block_z = compress(block, Z_FULL_FLUSH);
  uLong crc = crc_of(prefix);
  std::uint64_t size = prefix.size();
  // count is rounded down to whole blocks, so the member holds blocks × per_block units, not
  // exactly count.
  const std::size_t blocks = count / per_block;
  for (std::size_t i = 0; i < blocks; ++i) {
    data += block_z;
    // The CRC of the whole member is built by combining the per-block CRC, without ever holding
    // the inflated data.
    crc = crc32_combine(crc, crc_of(block), static_cast<z_off_t>(block.size()));
    size += block.size();
  }
  // Z_FINISH writes the final block after the suffix, ending the deflate stream.
  data += compress(suffix, Z_FINISH);
  deflateEnd(&z);
  crc = crc32_combine(crc, crc_of(suffix), static_cast<z_off_t>(suffix.size()));
  size += suffix.size();
  return {std::move(name), std::move(data), static_cast<std::uint32_t>(crc),
          static_cast<std::uint32_t>(size), 8};
}

// 50,000,000 / 174,762 gives 286 blocks, or 49,981,932 paragraphs (about 300 MB of XML). The
// compressed member stays under 2 MiB.
TEST(HostileDocx, HundredsOfMegabytesOfEmptyParagraphs) {
  // 300 MB of <w:p/>: a tree of 50 million nodes is refused at the tree limit.
  const std::string big = build_zip(
      {deflated_repeat("word/document.xml", DOCX_START, "<w:p/>", 50'000'000, DOCX_END)});
  ASSERT_LT(big.size(), 2u << 20);
  const ChildOutcome refused =
      run_in_child([&] { return text_or_error(extract_docx_text_from_bytes(big)); });
  EXPECT_EQ(refused.text,
            "DOCX error: parse failed: word/document.xml is larger than 512 MiB as an XML tree");
  EXPECT_LT(refused.peak_kib, PEAK_LIMIT_KIB);

  // 12 MB of them still give their empty lines.
  const std::string fine = build_zip(
      {deflated_repeat("word/document.xml", DOCX_START, "<w:p/>", 2'000'000, DOCX_END)});
  const ChildOutcome read = run_in_child([&] {
    auto r = extract_docx_text_from_bytes(fine);
    // Only the size and whether the text is all line breaks are sent back, not megabytes of text.
    return r ? std::to_string(r->size()) + (r->find_first_not_of("\r\n") == std::string::npos ? " line breaks" : " other")
             : r.error().display();
  });
  // 2,000,000 / 174,762 gives 11 blocks, or 1,922,382 empty paragraphs. Their 1,922,381 separators
  // of two bytes each give 3,844,762 bytes.
  const std::size_t paragraphs = 2'000'000 / ((1u << 20) / 6) * ((1u << 20) / 6);
  EXPECT_EQ(read.text, std::to_string(2 * (paragraphs - 1)) + " line breaks");
}

// --- OpenDocument --------------------------------------------------------------------------

std::string ods(const std::string& table_body) {
  // content.xml holds one sheet, "S", whose rows come from table_body, with the namespaces the
  // reader matches on.
  const std::string content =
      "<office:document-content xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
      "<office:spreadsheet><table:table table:name=\"S\">" +
      table_body + "</table:table></office:spreadsheet></office:body></office:document-content>";
  // The stored mimetype member marks the package as an OpenDocument spreadsheet.
  return build_zip({stored("mimetype", "application/vnd.oasis.opendocument.spreadsheet"),
                    stored("content.xml", content)});
}

std::string ods_row(const std::string& paragraph_body) {
  return "<table:table-row><table:table-cell office:value-type=\"string\"><text:p>" +
         paragraph_body + "</text:p></table:table-cell></table:table-row>";
}

TEST(HostileOds, DeepRowGroupsAndSpansUnderAnUpperCaseName) {
  // 200,000 levels of nesting of either row groups or text spans.
  constexpr std::size_t DEPTH = 200000;
  const std::pair<const char*, std::string> cases[] = {
      {"row_groups", repeat("<table:table-row-group>", DEPTH) + ods_row("deep") +
                         repeat("</table:table-row-group>", DEPTH)},
      {"spans", ods_row(repeat("<text:span>", DEPTH) + "deep" + repeat("</text:span>", DEPTH))},
  };
  for (const auto& [name, body] : cases) {
    ScratchDir dir;
    // The names say XLSX and XLS in upper case, but the bytes are an ODS package. Both must still
    // yield the one cell's text.
    for (const char* file : {"deep.XLSX", "deep.XLS"}) {
      const auto path = dir.write(file, ods(body));
      const ChildOutcome out = run_in_child([&] { return text_or_error(extract_file_text(path, 1000)); });
      EXPECT_EQ(out.text, "deep\n") << name << " " << file;
    }
  }
}

// --- HTML ----------------------------------------------------------------------------------

TEST(HostileHtml, HugeTreesAreRefusedWithinTheMemoryLimit) {
  // 24 million four-byte "<p>a" pieces and ten million cells. Both must hit the 512 MiB tree limit
  // rather than the child's address-space cap.
  const std::pair<const char*, std::string> cases[] = {
      {"paragraphs", repeat("<p>a", 24'000'000)},                       // 96 MB
      {"table_cells", "<table><tr>" + repeat("<td>a", 10'000'000)},    // 10 million cells
  };
  for (const auto& [name, html] : cases) {
    ScratchDir dir;
    const auto path = dir.write("page.html", html);
    const ChildOutcome out = run_in_child([&] { return text_or_error(extract_file_text(path, 1000)); });
    EXPECT_EQ(out.text, "Extraction failed: HTML document tree larger than 512 MiB") << name;
    EXPECT_LT(out.peak_kib, PEAK_LIMIT_KIB) << name;
  }
}

TEST(HostileHtml, OrdinaryPageUnderTheLimitsIsRead) {
  const ChildOutcome out = run_in_child(
      [] { return text_or_error(read_html_text(repeat("<p>a", 100'000))); });
  // The text starts with a line feed, then each paragraph gives "a \n", so 100,000 paragraphs give
  // 300,001 bytes.
  EXPECT_EQ(out.text, "\n" + repeat("a \n", 100'000));
}

// --- XLS -----------------------------------------------------------------------------------

void record(std::string& s, std::uint16_t type, const std::string& data) {
  put16(s, type);
  put16(s, static_cast<std::uint16_t>(data.size()));
  s += data;
}

// 16 bytes of data: the version, the sheet type and 12 zero bytes. With its header each BOF record
// is 20 bytes, which xls() uses for its offsets.
std::string bof() {
  std::string d;
  put16(d, 0x0600);  // BIFF8
  put16(d, 0x0010);  // worksheet
  d += std::string(12, '\0');
  return d;
}

// A compound file (version 3, 512-byte sectors) holding `stream` as "Workbook".
std::string compound_file(std::string stream) {
  const std::size_t stream_size = stream.size();
  // The stream is padded to whole 512-byte sectors, but the directory entry keeps the real size.
  stream.resize((stream.size() + 511) / 512 * 512, '\0');
  const std::uint32_t n = static_cast<std::uint32_t>(stream.size() / 512);
  std::uint32_t fat_sectors = 1;
  while ((n + 1 + fat_sectors + 127) / 128 > fat_sectors) ++fat_sectors;
  // The header has room for only 109 FAT sector numbers (see the loop at 780), so larger streams
  // would need more than this builder writes.
  EXPECT_LE(fat_sectors, 109u);
  std::string h(512, '\0');
  const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  std::memcpy(h.data(), sig, 8);
  auto at16 = [&](std::size_t off, std::uint16_t v) { std::memcpy(h.data() + off, &v, 2); };
  auto at32 = [&](std::size_t off, std::uint32_t v) { std::memcpy(h.data() + off, &v, 4); };
  at16(24, 0x3E);
  at16(26, 3);
  at16(28, 0xFFFE);
  // A sector shift of 9 gives 2^9 = 512-byte sectors, as the comment above states.
  at16(30, 9);
  at16(32, 6);
  at32(44, fat_sectors);
  at32(48, n);  // the directory sector follows the stream
  at32(56, 4096);
  at32(60, 0xFFFFFFFE);
  at32(68, 0xFFFFFFFE);
  // The FAT sectors follow the directory, at sector n + 1 onward, and unused slots in the header's
  // list hold 0xFFFFFFFF.
  for (std::uint32_t i = 0; i < 109; ++i) at32(76 + 4 * i, i < fat_sectors ? n + 1 + i : 0xFFFFFFFF);
  std::string dir(512, '\0');
  // Writes 128-byte directory entry k: a UTF-16 name whose byte length includes the terminator, a
  // type, no siblings, a child, a start sector and a size.
  auto entry = [&](std::size_t k, std::u16string name, std::uint8_t type, std::uint32_t child,
                   std::uint32_t start, std::uint32_t size) {
    char* e = dir.data() + 128 * k;
    std::memcpy(e, name.data(), 2 * name.size());
    const std::uint16_t len = static_cast<std::uint16_t>(2 * (name.size() + 1));
    std::memcpy(e + 64, &len, 2);
    e[66] = static_cast<char>(type);
    const std::uint32_t none = 0xFFFFFFFF;
    std::memcpy(e + 68, &none, 4);
    std::memcpy(e + 72, &none, 4);
    std::memcpy(e + 76, &child, 4);
    std::memcpy(e + 116, &start, 4);
    std::memcpy(e + 120, &size, 4);
  };
  // The root has entry 1 as its only child. Its start is the end-of-chain mark because there is no
  // mini stream.
  entry(0, u"Root Entry", 5, 1, 0xFFFFFFFE, 0);
  entry(1, u"Workbook", 2, 0xFFFFFFFF, 0, static_cast<std::uint32_t>(stream_size));
  std::string fat;
  // Stream sectors form one chain, each pointing to the next, with the last marked end-of-chain.
  // The padding of the FAT with 0xFF bytes leaves the remaining entries free.
  for (std::uint32_t i = 0; i < n; ++i) put32(fat, i + 1 < n ? i + 1 : 0xFFFFFFFE);
  put32(fat, 0xFFFFFFFE);  // the directory
  for (std::uint32_t i = 0; i < fat_sectors; ++i) put32(fat, 0xFFFFFFFD);
  fat.resize(512 * fat_sectors, '\xFF');
  // The layout is the header, stream sectors 0 to n − 1, the directory at sector n, and then the
  // FAT.
  return h + stream + dir + fat;
}

// A workbook whose globals list `entries` sheets. Sheet entry k points at the k-th of
// `bofs` BOF records (modulo their count), which stand one after another before a sheet
// of `rows` numbers.
std::string xls(std::size_t entries, std::size_t bofs, std::size_t rows) {
  std::string globals, sheet;
  record(globals, 0x0809, bof());
  // The globals are the BOF record (4 + 16 bytes), one 10-byte sheet record per entry (4 + 6) and
  // a 4-byte EOF. The sheet part therefore starts exactly at globals_size.
  const std::size_t globals_size = 4 + 16 + entries * 10 + 4;
  for (std::size_t k = 0; k < entries; ++k) {
    std::string d;
    // Entry k points at BOF record k % bofs in the sheet part, 20 bytes apart. With bofs = 1,
    // every entry points at the same sheet.
    put32(d, static_cast<std::uint32_t>(globals_size + (k % bofs) * 20));
    d += std::string("\0\0", 2);
    record(globals, 0x0085, d);
  }
  record(globals, 0x000A, "");
  EXPECT_EQ(globals.size(), globals_size);
  // bofs BOF records in a row, then the number rows, then as many EOF records, so that each opened
  // level is closed.
  for (std::size_t k = 0; k < bofs; ++k) record(sheet, 0x0809, bof());
  for (std::size_t r = 0; r < rows; ++r) {
    std::string d;
    // Each number record holds row r, column 0, a zero and the 8-byte double r, so the expected
    // text is 0 to r − 1, one value per line.
    put16(d, static_cast<std::uint16_t>(r));
    put16(d, 0);
    put16(d, 0);
    const double v = static_cast<double>(r);
    d.append(reinterpret_cast<const char*>(&v), 8);
    record(sheet, 0x0203, d);
  }
  for (std::size_t k = 0; k < bofs; ++k) record(sheet, 0x000A, "");
  return compound_file(globals + sheet);
}

TEST(HostileXls, SheetEntriesPointingAtOneSheetAreReadOnce) {
  constexpr std::size_t ROWS = 60000;
  std::string expected;
  for (std::size_t r = 0; r < ROWS; ++r) expected += std::to_string(r) + "\n";
  // 100,000 entries all point at one sheet, and its 60,000 rows must appear only once.
  const std::string dup = xls(100'000, 1, ROWS);
  const ChildOutcome once = run_in_child([&] { return text_or_error(extract_spreadsheet_text_from_bytes(dup, "xls")); });
  EXPECT_EQ(once.text, expected);

  // Entries pointing into one another (a chain of BOF records before one sheet) would
  // read the sheet once per entry.
  const std::string chain = xls(4000, 4000, ROWS);
  const ChildOutcome refused =
      run_in_child([&] { return text_or_error(extract_spreadsheet_text_from_bytes(chain, "xls")); });
  EXPECT_TRUE(refused.text.starts_with("Extraction failed: xlsx open failed: xls: sheets read more than twice"))
      << refused.text.substr(0, 200);
}

TEST(HostileXlsx, DuplicateSheetEntriesAndTheSheetCap) {
  const char rels[] =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>";
  const std::string wb_rels =
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/"
      "relationships/worksheet\" Target=\"worksheets/sheet1.xml\"/></Relationships>";
  // A minimal XLSX: the package relations point to the workbook, the workbook lists `sheets`, and
  // rId1 maps to sheet1, which holds one inline-string cell "x".
  auto workbook = [&](const std::string& sheets) {
    return build_zip({stored("_rels/.rels", rels),
                      stored("xl/workbook.xml",
                             "<workbook xmlns:r=\"r\"><sheets>" + sheets + "</sheets></workbook>"),
                      stored("xl/_rels/workbook.xml.rels", wb_rels),
                      stored("xl/worksheets/sheet1.xml",
                             "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"inlineStr\"><is><t>x</t>"
                             "</is></c></row></sheetData></worksheet>")});
  };
  const std::string dup = workbook(repeat("<sheet r:id=\"rId1\"/>", 100'000));
  // 100,000 entries naming the same rId1 give the sheet's text once.
  EXPECT_EQ(text_or_error(extract_spreadsheet_text_from_bytes(dup, "xlsx")), "x\n");
  // One entry more than MAX_WORKBOOK_SHEETS is refused by count alone, even though none of the
  // entries resolves to a sheet, and the message shows the cap as 4096.
  const std::string many = workbook(repeat("<sheet r:id=\"none\"/>", MAX_WORKBOOK_SHEETS + 1));
  EXPECT_EQ(text_or_error(extract_spreadsheet_text_from_bytes(many, "xlsx")),
            "Extraction failed: xlsx open failed: workbook lists more than 4096 sheets");
}

}  // namespace
}  // namespace trelvik
