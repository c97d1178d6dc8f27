#pragma once
// Shortest round-trip decimal digits of a double, shared by the printer's layout and
// the plain layout of error descriptions.
#include <string>

namespace trelvik {

struct ShortestDigits {
  bool negative = false;
  std::string digits;  // significant digits, no point
  int exponent = 0;    // decimal exponent of the first digit
};

ShortestDigits shortest_digits(double v);
// Plain decimal with ".0" for whole values: 300.0, 0.00000015, -0.0.
std::string plain_digits(const ShortestDigits& d);

}  // namespace trelvik
