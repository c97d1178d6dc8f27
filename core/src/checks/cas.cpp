/*
 * Splits a CAS number on dashes and checks the byte length and digits of its three parts. It then
 * computes the weighted check digit and reports Valid, BadFormat or the digit that was expected.
 */
#include "checks/cas.hpp"

#include <algorithm>
#include <array>

namespace trelvik {
namespace {

bool all_ascii_digits(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

}  // namespace

CasCheck check_cas_number(std::string_view cas) {
  std::array<std::string_view, 3> parts;
  std::size_t count = 0;
  std::size_t start = 0;
  while (true) {
    const std::size_t dash = cas.find('-', start);
    // The count is tested before storing, so a fourth part ends the parse as BadFormat. Text
    // without any dash leaves a single part, which fails the count check below.
    if (count == parts.size()) return CasCheck::bad_format();
    parts[count++] = cas.substr(start, dash == std::string_view::npos ? std::string_view::npos : dash - start);
    if (dash == std::string_view::npos) break;
    start = dash + 1;
  }
  if (count != 3) return CasCheck::bad_format();
  const auto [first, second, check] = parts;
  // Lengths are counted in bytes and tested before the digits, so any space or sign inside a part
  // fails as BadFormat.
  if (first.size() < 2 || first.size() > 7 || second.size() != 2 || check.size() != 1) {
    return CasCheck::bad_format();
  }
  if (!all_ascii_digits(first) || !all_ascii_digits(second) || !all_ascii_digits(check)) {
    return CasCheck::bad_format();
  }

  // Weights run from the right, starting at 1 on the last digit of the second part.
  unsigned sum = 0;
  unsigned weight = 1;
  // Example: 7732-18-5 gives 8·1 + 1·2 from 18, then 2·3 + 3·4 + 7·5 + 7·6 from 7732. The sum is
  // 105, so the check digit is 5 and the number is Valid.
  for (auto it = second.rbegin(); it != second.rend(); ++it) sum += static_cast<unsigned>(*it - '0') * weight++;
  for (auto it = first.rbegin(); it != first.rend(); ++it) sum += static_cast<unsigned>(*it - '0') * weight++;
  const auto expected = static_cast<std::uint8_t>(sum % 10);
  // On a mismatch the result carries the digit the number should end with, so a caller can repair
  // it.
  if (static_cast<std::uint8_t>(check[0] - '0') == expected) return CasCheck::valid();
  return CasCheck::check_digit_mismatch(expected);
}

bool is_valid_cas(std::string_view cas) { return check_cas_number(cas).kind == CasCheck::Kind::Valid; }

}  // namespace trelvik
