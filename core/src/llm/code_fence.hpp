#pragma once
// Removing a Markdown code fence around a model's reply.
#include <string>
#include <string_view>

namespace trelvik {

// Trims white space (Unicode White_Space), removes a leading "```json" or else "```"
// (case-sensitive), then a trailing "```", and trims again.
std::string strip_code_fences(std::string_view text);

}  // namespace trelvik
