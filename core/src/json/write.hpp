#pragma once
// Writing JSON: the string escapes, compact text and the two-space indented layout, and
// the pruning of empty values from an output sheet.
#include <string>
#include <string_view>

#include "json/value.hpp"

namespace trelvik {

// Appends the string between double quotes: \" \\ \b \f \n \r \t, other controls as
// \u00xx (lower-case hex); everything else, non-ASCII included, as it is.
void append_json_string(std::string& out, std::string_view s);

// Compact text (no white space): object members in the value's (ascending) key order,
// whole numbers in decimal, floats in the printer's layout.
void append_compact(std::string& out, const Value& v);
std::string to_compact(const Value& v);

// Indented text (two spaces, no trailing line break).
std::string print_pretty(const Value& v);

// Drops null, blank strings (White_Space only), empty arrays and objects below the top,
// bottom-up.
Value prune_empty_values(Value v);

}  // namespace trelvik
