#pragma once
// A model reply cut at every character position, as a reply stopped at the token limit
// arrives: how many of the cuts read, and whether every value read stood complete before
// the cut. Shared by the reply tests and the cut-reply bench.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "json/value.hpp"
#include "llm/reply.hpp"
#include "llm/system_prompt.hpp"
#include "records/root.hpp"

namespace trelvik::testing {

// The prompt's own example sheet: every one of the seventeen sections filled, in the
// layout a model writes it (indented, several members to a line), both groups in one.
inline std::string full_example_reply() {
  const std::string_view prompt = SCHEMA_EXAMPLE_PROMPT;
  return std::string(prompt.substr(prompt.find('\n') + 1));
}

// True when every member, element and value of `part` is found at the same place in
// `whole`, with the same value: nothing of `part` was cut short or made up.
inline bool holds_only_values_of(const Value& part, const Value& whole) {
  if (part.is_object()) {
    if (!whole.is_object()) return false;
    for (const auto& [key, member] : part.items()) {
      auto it = whole.find(key);
      if (it == whole.end() || !holds_only_values_of(member, *it)) return false;
    }
    return true;
  }
  if (part.is_array()) {
    if (!whole.is_array() || part.size() > whole.size()) return false;
    for (std::size_t i = 0; i < part.size(); ++i)
      if (!holds_only_values_of(part[i], whole[i])) return false;
    return true;
  }
  return part == whole;
}

struct CutShare {
  std::size_t cuts = 0;      // positions tried
  std::size_t read = 0;      // cuts that gave a sheet
  std::size_t complete = 0;  // of those, sheets holding only values complete before the cut
  std::optional<std::size_t> first_bad;  // the first cut whose sheet holds a cut-off value
};

// Cuts `reply` after every `step`-th byte that starts a character (1, 1 + step, ...) and
// reads each cut with `read`, which gives the sheet or nothing.
inline CutShare measure_cuts(const std::string& reply, std::size_t step,
                             const std::function<std::optional<SdsRoot>(std::string_view)>& read) {
  const std::optional<SdsRoot> full = read(reply);
  const Value whole = full ? write_sds_root(*full) : Value();
  CutShare share;
  for (std::size_t at = 1; at < reply.size(); at += step) {
    while (at < reply.size() && (static_cast<unsigned char>(reply[at]) & 0xC0) == 0x80) ++at;
    if (at >= reply.size()) break;
    ++share.cuts;
    const std::optional<SdsRoot> sheet = read(std::string_view(reply).substr(0, at));
    if (!sheet) continue;
    ++share.read;
    if (holds_only_values_of(write_sds_root(*sheet), whole))
      ++share.complete;
    else if (!share.first_bad)
      share.first_bad = at;
  }
  return share;
}

}  // namespace trelvik::testing
