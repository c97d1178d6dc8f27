#include "checks/ghs_codes.hpp"

#include "base/unicode.hpp"

namespace trelvik {
namespace {

// std::string_view orders by bytes up to the shorter length, then by length: a text of any
// length can be looked up, and only an exact match is found.
bool is_listed(std::size_t first, std::size_t count, std::string_view code) {
  const auto begin = GHS_CODES.begin() + static_cast<std::ptrdiff_t>(first);
  const auto end = begin + static_cast<std::ptrdiff_t>(count);
  return std::binary_search(begin, end, code);
}

}  // namespace

bool is_valid_h_code(std::string_view code) { return is_listed(0, GHS_H_CODE_COUNT, code); }

bool is_valid_p_code(std::string_view code) {
  std::size_t start = 0;
  while (true) {
    const std::size_t plus = code.find('+', start);
    const std::string_view part =
        code.substr(start, plus == std::string_view::npos ? std::string_view::npos : plus - start);
    if (!is_listed(GHS_H_CODE_COUNT, GHS_P_CODE_COUNT, trim_white_space(part))) return false;
    if (plus == std::string_view::npos) return true;
    start = plus + 1;
  }
}

std::string_view precautionary_category_name(PrecautionaryCategory c) {
  switch (c) {
    case PrecautionaryCategory::Prevention: return "Prevention";
    case PrecautionaryCategory::Response: return "Response";
    case PrecautionaryCategory::Storage: return "Storage";
    case PrecautionaryCategory::Disposal: return "Disposal";
  }
  return "";
}

void format_precautionary_category(std::string& out, PrecautionaryCategory c) {
  out += precautionary_category_name(c);
}

}  // namespace trelvik
