#pragma once
// The budget of reading one model reply. A reply may be as large as the reply cap, and a
// short run of text such as "{}," becomes a whole value or record in memory, so without a
// bound a reply far below the cap could take gigabytes. Reading stops at the first budget
// that runs out, with one error for the whole reply. A real sheet (hundreds of entries,
// some thousands of values) stays far below both.
#include <cstddef>
#include <string>
#include <string_view>

#include "base/error.hpp"

namespace trelvik {

// JSON values (arrays, objects, strings, numbers, literals) built from one reply text or
// from the body of one provider response.
inline constexpr std::size_t MAX_REPLY_JSON_VALUES = 1'000'000;
// Entries of lists of records built from one reply, all lists together.
inline constexpr std::size_t MAX_REPLY_LIST_ENTRIES = 50'000;

// LlmParse "reply too large: {}" with the budget's own words.
inline ConvertError reply_too_large(std::string_view why) {
  return ConvertError::llm_parse("reply too large: " + std::string(why));
}

}  // namespace trelvik
