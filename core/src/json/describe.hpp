#pragma once
// How a found value is named in "invalid type: {}, expected {}" and its siblings.
#include <cstdint>
#include <string>
#include <string_view>

#include "json/value.hpp"

namespace trelvik {

std::string describe_unsigned(std::uint64_t v);  // integer `v`
std::string describe_signed(std::int64_t v);     // integer `v`
std::string describe_float(double v);            // floating point `v`
std::string describe_string(std::string_view s); // string "..." with debug escapes
std::string describe_value(const Value& v);

// Shortest digits that read back to the same double, in plain decimal (no exponent),
// with ".0" when there is no point: 3e2 -> "300.0", 1.5e-7 -> "0.00000015".
std::string plain_float_text(double v);

}  // namespace trelvik
