#pragma once
// The generic JSON value tree. Objects are ordered maps: keys come out in ascending
// byte order and a repeated key keeps its last value. Unsigned, signed and floating
// numbers stay distinct kinds.
#include <nlohmann/json.hpp>

namespace trelvik {

using Value = nlohmann::json;

// Maximum number of arrays and objects open at once while reading text, plus one.
inline constexpr int MAX_JSON_NESTING = 128;

}  // namespace trelvik
