// Prints the share of cut positions at which a reply stopped at the token limit still
// reads, and the share whose sheet holds only values complete before the cut: the
// prompt's example sheet (all seventeen sections) cut after every character.
// Run: build/core/src/llm/bench_llm_cut_reply
#include <cstdio>

#include "../tests/cut_replies.hpp"

namespace {

void report(const char* name, const std::string& reply, bool cut) {
  using namespace trelvik;
  const testing::CutShare share = testing::measure_cuts(reply, 1, [cut](std::string_view text) -> std::optional<SdsRoot> {
    auto r = parse_llm_datasheet(text, ReplyReading{.cut = cut, .dump_path = nullptr});
    if (!r.ok()) return std::nullopt;
    return std::move(r->datasheet);
  });
  std::printf("%s: %zu cut positions\n", name, share.cuts);
  std::printf("  read:                 %zu (%.1f %%)\n", share.read, 100.0 * share.read / share.cuts);
  std::printf("  only complete values: %zu (%.1f %%)\n", share.complete, 100.0 * share.complete / share.cuts);
  if (share.first_bad) std::printf("  first cut with a cut-off value: after byte %zu\n", *share.first_bad);
}

}  // namespace

int main() {
  const std::string reply = trelvik::testing::full_example_reply();
  std::printf("reply of %zu bytes\n", reply.size());
  report("read as flagged cut (the provider's truncation flag)", reply, true);
  report("read without the flag", reply, false);
  return 0;
}
