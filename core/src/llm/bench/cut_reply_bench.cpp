// Prints the share of cut positions at which a reply stopped at the token limit still
// reads, and the share whose sheet holds only values complete before the cut: the
// prompt's example sheet (all seventeen sections) cut after every character.
// Run: build/core/src/llm/bench_llm_cut_reply
#include <cstdio>

#include "../tests/cut_replies.hpp"

int main() {
  using namespace trelvik;
  const std::string reply = testing::full_example_reply();
  const testing::CutShare share = testing::measure_cuts(reply, 1, [](std::string_view text) -> std::optional<SdsRoot> {
    auto r = parse_llm_datasheet(text, nullptr);
    if (!r.ok()) return std::nullopt;
    return std::move(r->datasheet);
  });
  std::printf("reply of %zu bytes, %zu cut positions\n", reply.size(), share.cuts);
  std::printf("  read:                 %zu (%.1f %%)\n", share.read, 100.0 * share.read / share.cuts);
  std::printf("  only complete values: %zu (%.1f %%)\n", share.complete, 100.0 * share.complete / share.cuts);
  if (share.first_bad) std::printf("  first cut with a cut-off value: after byte %zu\n", *share.first_bad);
  return 0;
}
