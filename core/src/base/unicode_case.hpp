#pragma once
// Full Unicode case mappings (locale-independent, the root locale's rules): a character
// may map to several ("ß" upper-cases to "SS"), and the final-sigma context is honoured.
// Ill-formed UTF-8 input is read with each bad sequence taken as U+FFFD.
#include <string>
#include <string_view>

namespace trelvik {

std::string to_upper_full(std::string_view s);
std::string to_lower_full(std::string_view s);

}  // namespace trelvik
