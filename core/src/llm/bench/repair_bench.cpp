// Prints how long the repair passes and the whole reply reading take on large and
// pathological replies (about 1 MB each). Run: build/core/src/llm/bench_llm_repair
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

#include "llm/repair.hpp"
#include "llm/reply.hpp"

namespace {

using namespace trelvik;

// Times one call on the steady clock and returns the result in seconds. There is a single run with
// no repeats.
double seconds_of(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void report(const char* name, const std::string& text) {
  std::printf("%-34s %8zu bytes\n", name, text.size());
  // Each pass runs on its own against the unchanged input. Its result is discarded, so only its
  // time is measured.
  std::printf("  repair_json_structure   %8.4f s\n", seconds_of([&] { (void)repair_json_structure(text); }));
  std::printf("  repair_bracket_mismatch %8.4f s\n", seconds_of([&] { (void)repair_bracket_mismatch(text); }));
  std::printf("  escape_stray_quotes     %8.4f s\n", seconds_of([&] { (void)escape_stray_quotes(text); }));
  std::printf("  insert_missing_commas   %8.4f s\n", seconds_of([&] { (void)insert_missing_commas(text); }));
  bool ok = false;
  // Times the whole reading. ok records whether it produced a sheet, and is printed beside the
  // time.
  const double t = seconds_of([&] { ok = parse_llm_datasheet(text, nullptr).ok(); });
  std::printf("  parse_llm_datasheet     %8.4f s (%s)\n", t, ok ? "read" : "failed");
}

}  // namespace

int main() {
  // Each input is built to reach at least this size, 1 MiB.
  constexpr std::size_t SIZE = 1 << 20;
  std::string missing_commas = "{\"ToxicologicalInformation\": [\n";
  // Objects are appended one per line with no comma between them, until the text reaches SIZE, so
  // it ends slightly above 1 MiB.
  for (int i = 0; missing_commas.size() < SIZE; ++i) {
    missing_commas += "  {\"AdditionalToxicologicalInformation\": \"entry " + std::to_string(i) + "\"}\n";
  }
  missing_commas += "]}";
  report("missing comma on every line", missing_commas);

  // Half a MiB of spaces is followed by half a MiB of unclosed openers.
  report("blanks then brackets", std::string(SIZE / 2, ' ') + std::string(SIZE / 2, '['));
  std::string blank_runs;
  while (blank_runs.size() < SIZE) blank_runs += "]" + std::string(64, ' ') + "[";
  report("closers, blank runs, openers", blank_runs);
  // An array holding nothing but 1 MiB of commas.
  report("only commas", "[" + std::string(SIZE, ',') + "]");
  report("only quotes", std::string(SIZE, '"'));
  std::string quote_runs;
  while (quote_runs.size() < SIZE) quote_runs += "\"" + std::string(64, ' ');
  report("quotes followed by spaces", quote_runs);
  report("only backslashes", std::string(SIZE, '\\'));
  return 0;
}
