#pragma once
// The road of `validate_json`: read a caller's JSON text as an SDS sheet, run the
// validator alone and give the findings as a pretty-printed JSON array text.
#include <string>
#include <string_view>

#include "base/result.hpp"

namespace trelvik {

// Ok: the findings JSON array text ("[]" when there are none).
// Error: the reader's error display text (with " at line L column C"); the Python layer
// raises it as ValueError("invalid JSON: " + text).
Result<std::string, std::string> validate_json_text(std::string_view json_text);

}  // namespace trelvik
