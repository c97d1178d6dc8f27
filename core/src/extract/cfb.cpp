/*
 * Reads an OLE2 compound file held in memory. open checks the header, gathers the FAT sector
 * numbers from the header and the DIFAT chain, and builds the FAT from them. It then reads the
 * directory chain into Entry records and finally loads the mini FAT and the root entry's mini
 * stream. read_chain follows a chain of sector numbers through either table, and read_root_stream
 * finds a stream by name among the root's children. A small stream is read through the mini FAT,
 * so mini_stream_ must be loaded first; open does that last.
 */
#include "extract/cfb.hpp"

#include <cstdint>
#include <cstring>

#include "extract/little_endian.hpp"

namespace trelvik {

namespace {

// Ends a chain in read_chain. A FREE_SECT met inside a chain makes the chain broken, and NO_STREAM
// marks an absent link in the directory tree.
constexpr std::uint32_t END_OF_CHAIN = 0xFFFFFFFE;
constexpr std::uint32_t FREE_SECT = 0xFFFFFFFF;
constexpr std::uint32_t NO_STREAM = 0xFFFFFFFF;
constexpr unsigned char SIGNATURE[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// These helpers do no bounds check, so callers must keep at + 2 or at + 4 within d.
std::uint16_t u16(std::string_view d, std::size_t at) { return le16(d.data() + at); }
std::uint32_t u32(std::string_view d, std::size_t at) { return le32(d.data() + at); }

// Folds only a–z, so name matching ignores case for ASCII letters alone.
char16_t ascii_fold(char16_t c) { return c >= u'a' && c <= u'z' ? c - u'a' + u'A' : c; }

}  // namespace

Result<CompoundFile, std::string> CompoundFile::open(std::string_view data) {
  if (data.size() < 512 || std::memcmp(data.data(), SIGNATURE, 8) != 0) {
    return Err{std::string("not an OLE2 compound file (bad signature)")};
  }
  CompoundFile cf(data);
  // Header fields are read at fixed byte offsets, and the shifts are powers of two: 1 << 9 = 512
  // and 1 << 12 = 4096 bytes.
  const std::uint16_t major = u16(data, 26);
  const std::uint16_t shift = u16(data, 30);
  const std::uint16_t mini_shift = u16(data, 32);
  if (u16(data, 28) != 0xFFFE) return Err{std::string("compound file: bad byte order mark")};
  if (!((major == 3 && shift == 9) || (major == 4 && shift == 12))) {
    return Err{std::string("compound file: unsupported version or sector size")};
  }
  if (mini_shift != 6) return Err{std::string("compound file: unsupported mini sector size")};
  cf.sector_size_ = 1u << shift;
  cf.mini_sector_size_ = 1u << mini_shift;
  // Streams smaller than this are read from the mini stream, not from regular sectors.
  cf.mini_cutoff_ = u32(data, 56);
  const std::uint32_t num_fat = u32(data, 44);
  const std::uint32_t first_dir = u32(data, 48);
  const std::uint32_t first_mini_fat = u32(data, 60);
  const std::uint32_t num_mini_fat = u32(data, 64);
  std::uint32_t difat_sector = u32(data, 68);
  const std::uint32_t num_difat = u32(data, 72);

  // Sector s starts at (s + 1) · sector_size, because the header takes the first sector's room,
  // and a partial tail counts as a sector. For example, 1800 bytes with 512-byte sectors gives
  // (1800 − 512 + 511) / 512 = 3.
  const std::uint64_t sector_count =
      data.size() <= cf.sector_size_ ? 0 : (data.size() - cf.sector_size_ + cf.sector_size_ - 1) / cf.sector_size_;
  // An out-of-range sector gives an empty view and the tail sector may be short. Callers refuse
  // any view shorter than a full sector.
  auto sector = [&](std::uint32_t s) -> std::string_view {
    const std::uint64_t off = (static_cast<std::uint64_t>(s) + 1) * cf.sector_size_;
    if (s >= sector_count || off >= data.size()) return {};
    return data.substr(off, std::min<std::uint64_t>(cf.sector_size_, data.size() - off));
  };
  // This bound also limits the reserve below, so a huge count in the header cannot ask for a huge
  // allocation.
  if (num_fat > sector_count) return Err{std::string("compound file: FAT larger than the file")};

  // DIFAT: 109 entries in the header, then a chain of DIFAT sectors.
  std::vector<std::uint32_t> fat_sectors;
  for (std::uint32_t i = 0; i < 109 && fat_sectors.size() < num_fat; ++i) {
    fat_sectors.push_back(u32(data, 76 + 4 * i));
  }
  // The last four bytes of a DIFAT sector link to the next one, so a 512-byte sector holds 127 FAT
  // sector numbers.
  const std::uint32_t per_difat = cf.sector_size_ / 4 - 1;
  // The loop is bounded by num_difat and by num_fat, so a looping DIFAT chain still ends.
  for (std::uint32_t k = 0; k < num_difat && fat_sectors.size() < num_fat; ++k) {
    const std::string_view s = sector(difat_sector);
    if (s.size() < cf.sector_size_) return Err{std::string("compound file: broken DIFAT chain")};
    for (std::uint32_t i = 0; i < per_difat && fat_sectors.size() < num_fat; ++i) {
      fat_sectors.push_back(u32(s, 4 * i));
    }
    difat_sector = u32(s, 4 * per_difat);
  }
  if (fat_sectors.size() < num_fat) return Err{std::string("compound file: FAT sectors missing")};
  cf.fat_.reserve(static_cast<std::size_t>(num_fat) * (cf.sector_size_ / 4));
  for (std::uint32_t fs : fat_sectors) {
    const std::string_view s = sector(fs);
    if (s.size() < cf.sector_size_) return Err{std::string("compound file: FAT sector out of range")};
    for (std::uint32_t i = 0; i < cf.sector_size_ / 4; ++i) cf.fat_.push_back(u32(s, 4 * i));
  }

  // Directory.
  auto dir = cf.read_chain(first_dir, UINT64_MAX, false);
  // With UINT64_MAX as the size, the whole chain is read and nothing is trimmed.
  if (!dir) return Err{"compound file: directory: " + dir.error()};
  const std::string& d = *dir;
  // Directory entries are 128 bytes each, and a partial entry at the end is ignored.
  for (std::size_t off = 0; off + 128 <= d.size(); off += 128) {
    Entry e;
    // The name length is given in bytes and capped at 64, which is 32 UTF-16 units. The name stops
    // at the first zero unit.
    const std::uint16_t name_bytes = std::min<std::uint16_t>(u16(d, off + 64), 64);
    for (std::size_t i = 0; i + 1 < name_bytes; i += 2) {
      const char16_t c = u16(d, off + i);
      if (c == 0) break;
      e.name.push_back(c);
    }
    e.type = static_cast<std::uint8_t>(d[off + 66]);
    e.left = u32(d, off + 68);
    e.right = u32(d, off + 72);
    e.child = u32(d, off + 76);
    e.start = u32(d, off + 116);
    // The high 32 bits of the size are used only in version 4.
    e.size = static_cast<std::uint64_t>(u32(d, off + 120)) |
             (major == 4 ? static_cast<std::uint64_t>(u32(d, off + 124)) << 32 : 0);
    cf.entries_.push_back(std::move(e));
  }
  // Entry 0 must be the root, which read_root_stream relies on when it starts from entries_[0].
  if (cf.entries_.empty() || cf.entries_[0].type != 5) {
    return Err{std::string("compound file: no root entry")};
  }

  // Mini FAT and mini stream.
  if (num_mini_fat > 0 && first_mini_fat != END_OF_CHAIN) {
    auto mf = cf.read_chain(first_mini_fat, UINT64_MAX, false);
    if (!mf) return Err{"compound file: mini FAT: " + mf.error()};
    for (std::size_t i = 0; i + 4 <= mf->size(); i += 4) cf.mini_fat_.push_back(u32(*mf, i));
  }
  const Entry& root = cf.entries_[0];
  // The mini stream is the root's chain in regular sectors, cut to root.size.
  if (root.size > 0 && root.start != END_OF_CHAIN) {
    auto ms = cf.read_chain(root.start, root.size, false);
    if (!ms) return Err{"compound file: mini stream: " + ms.error()};
    cf.mini_stream_ = std::move(ms).value();
  }
  return cf;
}

// Appends units from start until END_OF_CHAIN, or until out reaches size. For example, size 700
// with 512-byte sectors reads two sectors (1024 bytes) and resizes the result to 700. A chain that
// ends short of a declared size is an error.
Result<std::string, std::string> CompoundFile::read_chain(std::uint32_t start, std::uint64_t size,
                                                          bool mini) const {
  const std::vector<std::uint32_t>& table = mini ? mini_fat_ : fat_;
  const std::uint32_t unit = mini ? mini_sector_size_ : sector_size_;
  std::string out;
  std::uint32_t s = start;
  // visited has one flag per table entry, so the range check must come before it is indexed.
  std::vector<bool> visited(table.size(), false);
  while (s != END_OF_CHAIN && out.size() < size) {
    if (s == FREE_SECT || s >= table.size()) return Err{std::string("broken sector chain")};
    if (visited[s]) return Err{std::string("sector chain loops")};
    visited[s] = true;
    std::string_view chunk;
    if (mini) {
      // Mini sector s lies at s · 64 within the mini stream, and the last one may be shorter.
      const std::uint64_t off = static_cast<std::uint64_t>(s) * unit;
      if (off >= mini_stream_.size()) return Err{std::string("mini sector out of range")};
      chunk = std::string_view(mini_stream_).substr(off, unit);
    } else {
      // The header is skipped, just as in sector_count.
      const std::uint64_t off = (static_cast<std::uint64_t>(s) + 1) * unit;
      if (off >= data_.size()) return Err{std::string("sector out of range")};
      chunk = data_.substr(off, unit);
    }
    out.append(chunk.data(), chunk.size());
    s = table[s];
  }
  if (size != UINT64_MAX) {
    if (out.size() < size) return Err{std::string("stream shorter than its declared size")};
    out.resize(size);
  }
  return out;
}

// Searches only the root's own child tree by following left and right links; it never descends
// into a storage's children. It returns an empty optional when no name matches and an error when
// the stream's chain fails.
Result<std::optional<std::string>, std::string> CompoundFile::read_root_stream(
    std::string_view name) const {
  // Walk the red-black tree of the root's children (iteratively, loop-safe).
  std::vector<std::uint32_t> stack{entries_[0].child};
  std::vector<bool> seen(entries_.size(), false);
  while (!stack.empty()) {
    const std::uint32_t i = stack.back();
    stack.pop_back();
    // seen keeps cycles from looping, and out-of-range or NO_STREAM links are dropped.
    if (i == NO_STREAM || i >= entries_.size() || seen[i]) continue;
    seen[i] = true;
    const Entry& e = entries_[i];
    stack.push_back(e.left);
    stack.push_back(e.right);
    // Only entries of type 2 whose length equals name's length are compared.
    if (e.type != 2 || e.name.size() != name.size()) continue;
    bool same = true;
    for (std::size_t k = 0; k < name.size(); ++k) {
      if (ascii_fold(e.name[k]) != ascii_fold(static_cast<char16_t>(name[k]))) same = false;
    }
    if (!same) continue;
    // The size decides where the stream is read from: below mini_cutoff_ it comes from the mini
    // stream, otherwise from regular sectors.
    auto r = read_chain(e.start, e.size, e.size < mini_cutoff_);
    if (!r) return Err{std::move(r).error()};
    return std::optional<std::string>(std::move(r).value());
  }
  return std::optional<std::string>();
}

}  // namespace trelvik
