#include "llm/code_fence.hpp"

#include "base/unicode.hpp"

namespace trelvik {

std::string strip_code_fences(std::string_view text) {
  std::string_view s = trim_white_space(text);
  if (s.substr(0, 7) == "```json")
    s.remove_prefix(7);
  else if (s.substr(0, 3) == "```")
    s.remove_prefix(3);
  if (s.size() >= 3 && s.substr(s.size() - 3) == "```") s.remove_suffix(3);
  return std::string(trim_white_space(s));
}

}  // namespace trelvik
