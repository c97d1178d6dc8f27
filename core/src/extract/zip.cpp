/*
 * Reads members of an in-memory ZIP through libzip while bounding how many bytes all reads of one
 * package inflate together. open wraps the shared buffer in a libzip source without copying it or
 * handing over ownership, and Impl keeps that buffer alive for as long as the archive. read looks
 * a member up and checks its declared size against what is left of the budget. It then inflates
 * the member in 64 KiB chunks, adding every byte read to inflated_, even when the read fails.
 * resolve_part_name turns relationship targets into member names.
 */
#include "extract/zip.hpp"

#include <zip.h>

#include <vector>

namespace trelvik {

struct ZipPackage::Impl {
  std::shared_ptr<const std::string> data;
  zip_t* archive = nullptr;
  // The destructor body runs before members are destroyed, so the archive is discarded while data
  // still holds the buffer it reads from; zip_discard also writes nothing back.
  ~Impl() {
    if (archive) zip_discard(archive);
  }
};

ZipPackage::ZipPackage(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
ZipPackage::ZipPackage(ZipPackage&&) noexcept = default;
ZipPackage& ZipPackage::operator=(ZipPackage&&) noexcept = default;
ZipPackage::~ZipPackage() = default;

namespace {
const char LIMIT_TEXT[] = "ZIP members inflate past the 1 GiB limit";  // (the default limit)

std::string zip_error_text(zip_error_t* e) {
  const char* s = zip_error_strerror(e);
  return s ? s : "unknown ZIP error";
}
}  // namespace

Result<ZipPackage, std::string> ZipPackage::open(std::string data, std::uint64_t inflate_limit) {
  return open(std::make_shared<const std::string>(std::move(data)), inflate_limit);
}

Result<ZipPackage, std::string> ZipPackage::open(std::shared_ptr<const std::string> data,
                                                 std::uint64_t inflate_limit) {
  auto impl = std::make_unique<Impl>();
  impl->data = std::move(data);
  zip_error_t err;
  zip_error_init(&err);
  // freep 0 tells libzip not to free the buffer, which belongs to impl->data.
  zip_source_t* src = zip_source_buffer_create(impl->data->data(), impl->data->size(), 0, &err);
  if (!src) {
    std::string t = zip_error_text(&err);
    zip_error_fini(&err);
    return Err{t};
  }
  impl->archive = zip_open_from_source(src, ZIP_RDONLY, &err);
  if (!impl->archive) {
    // When zip_open_from_source fails, the source still belongs to the caller, so it is freed
    // here.
    zip_source_free(src);
    std::string t = zip_error_text(&err);
    zip_error_fini(&err);
    return Err{t};
  }
  zip_error_fini(&err);
  ZipPackage pkg(std::move(impl));
  pkg.limit_ = inflate_limit;
  return pkg;
}

namespace {
zip_int64_t locate(zip_t* a, std::string_view name) {
  const std::string n(name);
  zip_int64_t i = zip_name_locate(a, n.c_str(), ZIP_FL_ENC_GUESS);
  // The exact match is tried first, so when two members differ only in case, the exact one wins.
  if (i < 0) i = zip_name_locate(a, n.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
  return i;
}
}  // namespace

bool ZipPackage::contains(std::string_view name) const {
  return locate(impl_->archive, name) >= 0;
}

Result<std::string, std::string> ZipPackage::read(std::string_view name) {
  zip_t* a = impl_->archive;
  const zip_int64_t index = locate(a, name);
  if (index < 0) return Err{"member not found: " + std::string(name)};
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(a, static_cast<zip_uint64_t>(index), 0, &st) != 0) {
    return Err{zip_error_text(zip_get_error(a))};
  }
  // inflated_ never exceeds limit_, since each read adds at most budget, so this cannot wrap.
  // Example: with limit 1000 and 900 already inflated, a member declaring 150 bytes fails here
  // without inflating anything.
  const std::uint64_t budget = limit_ - inflated_;
  // With no size in the stat, the whole remaining budget stands in, so only the chunk checks below
  // bound the read.
  const std::uint64_t declared = (st.valid & ZIP_STAT_SIZE) ? st.size : budget;
  if (declared > budget) {
    limit_reached_ = true;
    return Err{std::string(LIMIT_TEXT)};
  }
  zip_file_t* f = zip_fopen_index(a, static_cast<zip_uint64_t>(index), 0);
  if (!f) return Err{zip_error_text(zip_get_error(a))};
  std::string out;
  // The reserve is capped at 64 MiB so that a large declared size does not allocate up front.
  out.reserve(static_cast<std::size_t>(std::min<std::uint64_t>(declared, 64ULL << 20)));
  std::vector<char> buf(1 << 16);
  for (;;) {
    const zip_int64_t n = zip_fread(f, buf.data(), buf.size());
    if (n < 0) {
      std::string t = zip_error_text(zip_file_get_error(f));
      zip_fclose(f);
      inflated_ += out.size();
      return Err{t};
    }
    if (n == 0) break;
    out.append(buf.data(), static_cast<std::size_t>(n));
    // The budget is checked before the declared size, so passing the limit is reported as such and
    // sets limit_reached_.
    if (out.size() > budget) {
      zip_fclose(f);
      // Set to the limit rather than increased by the bytes read, so no later read of this package
      // gets any budget.
      inflated_ = limit_;
      limit_reached_ = true;
      return Err{std::string(LIMIT_TEXT)};
    }
    if (out.size() > declared) {
      zip_fclose(f);
      inflated_ += out.size();
      return Err{"member " + std::string(name) + " is larger than its declared size"};
    }
  }
  zip_fclose(f);
  inflated_ += out.size();
  return out;
}

std::string resolve_part_name(std::string_view source_part, std::string_view target) {
  std::vector<std::string> parts;
  auto push_path = [&](std::string_view p) {
    std::size_t start = 0;
    // The test uses <= so the segment after the last separator is taken; start then passes
    // p.size() and the loop ends.
    while (start <= p.size()) {
      std::size_t slash = p.find_first_of("/\\", start);
      if (slash == std::string_view::npos) slash = p.size();
      std::string_view seg = p.substr(start, slash - start);
      if (seg == "..") {
        if (!parts.empty()) parts.pop_back();
      } else if (!seg.empty() && seg != ".") {
        parts.emplace_back(seg);
      }
      start = slash + 1;
    }
  };
  if (!target.starts_with('/')) {
    const std::size_t slash = source_part.rfind('/');
    if (slash != std::string_view::npos) push_path(source_part.substr(0, slash));
  }
  push_path(target);
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out.push_back('/');
    out += parts[i];
  }
  return out;
}

}  // namespace trelvik
