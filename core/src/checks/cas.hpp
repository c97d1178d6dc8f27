#pragma once
// The CAS registry number test: the form NNNNNNN-NN-N (2 to 7 digits, 2 digits, 1 check
// digit) and the check digit.
#include <cstdint>
#include <string_view>

namespace trelvik {

struct CasCheck {
  enum class Kind : std::uint8_t { Valid, BadFormat, CheckDigitMismatch };

  Kind kind = Kind::BadFormat;
  // The check digit the number should carry (0 to 9); meaningful for CheckDigitMismatch.
  std::uint8_t expected_digit = 0;

  static constexpr CasCheck valid() { return {Kind::Valid, 0}; }
  static constexpr CasCheck bad_format() { return {Kind::BadFormat, 0}; }
  static constexpr CasCheck check_digit_mismatch(std::uint8_t expected) {
    return {Kind::CheckDigitMismatch, expected};
  }

  friend constexpr bool operator==(const CasCheck&, const CasCheck&) = default;
};

// Tests the text as it is (untrimmed): exactly three "-"-separated parts of ASCII digits,
// 2 to 7, 2 and 1 long; the check digit is the sum of the other digits, each multiplied by
// its place counted from the right starting at 1, modulo 10.
CasCheck check_cas_number(std::string_view cas);

// True iff check_cas_number gives Valid.
bool is_valid_cas(std::string_view cas);

}  // namespace trelvik
