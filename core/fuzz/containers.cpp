/*
 * Builds byte-exact containers around arbitrary payloads for the fuzz targets: a ZIP of stored
 * members, a compound file holding one stream, and a splitter that cuts one input into several
 * payloads. compound_file_with_stream sizes the FAT first. It then lays out the header, the FAT
 * sectors, one directory sector and the stream sectors back to back, with set16 and set32 writing
 * each field little-endian at a fixed offset and dir_entry packing each 128-byte directory record.
 * split_parts is independent of both builders; the targets call it first and pass its parts to
 * stored_zip.
 */
#include "containers.hpp"

#include "testing/zip_writer.hpp"

namespace trelvik::testing {

namespace {

// Writes v little-endian into the four bytes starting at `at`; the string must already reach at+4,
// since operator[] never grows it.
void set32(std::string& out, std::size_t at, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
}

void set16(std::string& out, std::size_t at, std::uint16_t v) {
  out[at] = static_cast<char>(v & 0xFF);
  out[at + 1] = static_cast<char>(v >> 8);
}

// FREE_SECT and NO_STREAM share one value, so the all-0xFF fat buffer below reads as free entries
// without further writes.
constexpr std::uint32_t END_OF_CHAIN = 0xFFFFFFFE;
constexpr std::uint32_t FREE_SECT = 0xFFFFFFFF;
constexpr std::uint32_t FAT_SECT = 0xFFFFFFFD;
constexpr std::uint32_t NO_STREAM = 0xFFFFFFFF;
constexpr std::size_t SECTOR = 512;

// One 128-byte directory entry.
std::string dir_entry(std::u16string_view name, std::uint8_t type, std::uint32_t child,
                      std::uint32_t start, std::uint32_t size) {
  std::string e(128, '\0');
  std::size_t n = 0;
  // Names are cut at 31 UTF-16 units so a zero terminator still fits in the 64-byte name field;
  // bytes after the name stay zero.
  for (; n < name.size() && n < 31; ++n) set16(e, 2 * n, name[n]);
  // The length counts bytes including that terminator: "Workbook" gives n = 8 and 18; an empty
  // name gives 0.
  set16(e, 64, static_cast<std::uint16_t>(name.empty() ? 0 : 2 * (n + 1)));
  e[66] = static_cast<char>(type);
  e[67] = 1;  // black
  set32(e, 68, NO_STREAM);
  set32(e, 72, NO_STREAM);
  set32(e, 76, child);
  set32(e, 116, start);
  set32(e, 120, size);
  return e;
}

}  // namespace

// Wraps each (name, data) pair with stored() in the given order and builds one archive from the
// list.
std::string stored_zip(const std::vector<std::pair<std::string, std::string>>& members) {
  std::vector<ZipMember> stored_members;
  stored_members.reserve(members.size());
  for (const auto& [name, data] : members) stored_members.push_back(stored(name, data));
  return build_zip(stored_members);
}

std::string compound_file_with_stream(std::u16string_view name, std::string_view stream) {
  // Rounds up: 1000 stream bytes give 2 sectors, 0 bytes give none.
  const std::size_t data_sectors = (stream.size() + SECTOR - 1) / SECTOR;
  // Sectors: FAT sectors first, then the directory, then the stream.
  std::size_t fat_sectors = 1;
  while (fat_sectors * (SECTOR / 4) < fat_sectors + 1 + data_sectors) ++fat_sectors;
  // Each FAT sector holds SECTOR/4 = 128 entries and must cover the FAT sectors themselves, the
  // directory and the data; 127 data sectors need 129 entries, so the loop above settles on two
  // FAT sectors.
  const std::size_t dir_sector = fat_sectors;
  const std::size_t first_data = dir_sector + 1;
  // Sector s starts at byte 512 * (s + 1) because the header fills the first 512 bytes; 1000
  // stream bytes give total = 4 and a 2560-byte file.
  const std::size_t total = first_data + data_sectors;

  std::string header(SECTOR, '\0');
  const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
  for (int i = 0; i < 8; ++i) header[i] = static_cast<char>(signature[i]);
  // Version 3 fields follow: sector shift 9 (2^9 = 512 = SECTOR), the FAT sector count, the first
  // directory sector, and end-of-chain with zero counts for the mini FAT and for extra DIFAT
  // sectors.
  set16(header, 24, 0x003E);
  set16(header, 26, 3);
  set16(header, 28, 0xFFFE);
  set16(header, 30, 9);
  set16(header, 32, 6);
  set32(header, 44, static_cast<std::uint32_t>(fat_sectors));
  set32(header, 48, static_cast<std::uint32_t>(dir_sector));
  set32(header, 56, 0);  // mini-stream cutoff: no stream goes to the mini stream
  set32(header, 60, END_OF_CHAIN);
  set32(header, 64, 0);
  set32(header, 68, END_OF_CHAIN);
  set32(header, 72, 0);
  // The 109 header slots list the FAT sectors, which are sectors 0 to fat_sectors - 1; the
  // remaining slots read as free.
  for (std::size_t i = 0; i < 109; ++i) {
    set32(header, 76 + 4 * i, i < fat_sectors ? static_cast<std::uint32_t>(i) : FREE_SECT);
  }

  // FAT sectors are marked as such, the directory sector ends its own one-sector chain, and data
  // sectors link s to s + 1, with the last one ending the chain.
  std::string fat(fat_sectors * SECTOR, '\xFF');
  for (std::size_t i = 0; i < fat_sectors; ++i) set32(fat, 4 * i, FAT_SECT);
  set32(fat, 4 * dir_sector, END_OF_CHAIN);
  for (std::size_t s = first_data; s < total; ++s) {
    set32(fat, 4 * s, s + 1 < total ? static_cast<std::uint32_t>(s + 1) : END_OF_CHAIN);
  }

  std::string dir;
  // The root (type 5) points its child at entry 1, the stream (type 2); its start is END_OF_CHAIN
  // and its size 0 because there is no mini stream.
  dir += dir_entry(u"Root Entry", 5, 1, END_OF_CHAIN, 0);
  dir += dir_entry(name, 2, NO_STREAM,
                   data_sectors ? static_cast<std::uint32_t>(first_data) : END_OF_CHAIN,
                   static_cast<std::uint32_t>(stream.size()));
  // Two empty entries fill the directory to exactly one 512-byte sector.
  dir += dir_entry(u"", 0, NO_STREAM, 0, 0);
  dir += dir_entry(u"", 0, NO_STREAM, 0, 0);
  // The empty entries get colour byte 0; their sibling links stay NO_STREAM.
  for (std::size_t i = 2; i < 4; ++i) {
    set32(dir, 128 * i + 68, NO_STREAM);
    set32(dir, 128 * i + 72, NO_STREAM);
    dir[128 * i + 67] = 0;
  }

  // Header, FAT and directory are whole sectors, so the stream lands at first_data's offset;
  // resize pads its last sector with zeros.
  std::string out = header + fat + dir;
  out.append(stream.data(), stream.size());
  out.resize(SECTOR * (1 + total), '\0');
  return out;
}

Parts split_parts(std::string_view input, std::size_t count) {
  static constexpr std::string_view SEPARATOR = "\n====\n";
  Parts p;
  p.text.resize(count);
  p.present.assign(count, false);
  for (std::size_t i = 0; i < count; ++i) {
    p.present[i] = true;
    // Only parts before the last look for a separator, so the last part takes all the rest. Input
    // "a\n====\nb" with count 3 gives text {"a", "b", ""} and present {true, true, false}; part 0
    // is present whenever count > 0, even on empty input.
    const std::size_t at = i + 1 < count ? input.find(SEPARATOR) : std::string_view::npos;
    if (at == std::string_view::npos) {
      p.text[i] = std::string(input);
      break;
    }
    p.text[i] = std::string(input.substr(0, at));
    input.remove_prefix(at + SEPARATOR.size());
  }
  return p;
}

}  // namespace trelvik::testing
