#pragma once
// The correction pass: repairs a freshly extracted sheet before the quality checks run.
// CAS numbers with a wrong check digit are repaired locally; H and P codes that are not in
// the official GHS list go to the model in one further chat request, with an excerpt of
// the source's Section 2, and its answers are applied. Every change and every refusal
// becomes a note line. The pass never fails: a failed request only adds a note.
//
// The chat request is injected as a ChatFn so that this library stays free of the
// provider client; the conversion wraps its client (same provider, model, token limit and
// retries as the section requests) into one.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/error.hpp"
#include "base/result.hpp"
#include "checks/ghs_codes.hpp"
#include "records/root.hpp"

namespace trelvik {

// The reply of one chat request.
struct ChatAnswer {
  std::string text;
  bool cut = false;  // the provider stopped it at the token limit
};

// One chat request: the system prompt and the user prompt give the reply or the
// request's error.
using ChatFn = std::function<ConvertResult<ChatAnswer>(std::string_view system, std::string_view user)>;

// An H code not in the list (as upper-cased), from "HazardStatement".
struct HCodeCandidate {
  std::string code;                      // "HazardStatementCode" as extracted
  std::optional<std::string> full_text;  // the entry's "FullText"
  std::size_t position = 0;              // in "HazardStatement", over all entries
  friend bool operator==(const HCodeCandidate&, const HCodeCandidate&) = default;
};

// A P code not in the list (as upper-cased), from one of the four precautionary lists.
struct PCodeCandidate {
  std::string code;                      // "PrecautionaryStatementCode" as extracted
  std::optional<std::string> full_text;  // the entry's "FullText"
  PrecautionaryCategory category = PrecautionaryCategory::Prevention;
  std::size_t position = 0;  // in that category's list, over all entries
  friend bool operator==(const PCodeCandidate&, const PCodeCandidate&) = default;
};

// A well-formed CAS number whose check digit is wrong.
struct CasCheckDigitCandidate {
  std::string cas;                 // the text as extracted
  std::size_t position = 0;        // of the entry in "CompositionAndConcentration"
  std::uint8_t expected_digit = 0;
  friend bool operator==(const CasCheckDigitCandidate&, const CasCheckDigitCandidate&) = default;
};

using CorrectionCandidate = std::variant<HCodeCandidate, PCodeCandidate, CasCheckDigitCandidate>;

// One answer of the model. A missing or null "corrected" means no valid replacement
// exists; "reason" is read and not used.
struct CorrectionEntry {
  std::string original;
  std::optional<std::string> corrected;
  std::optional<std::string> reason;
  friend bool operator==(const CorrectionEntry&, const CorrectionEntry&) = default;
};

struct CorrectionOutcome {
  SdsRoot sheet;                           // the sheet after correction
  std::vector<std::string> notes;          // one line per change or refusal, in order
  std::vector<std::string> corrected_cas;  // every CAS text the pass wrote, in order
};

// Start markers of the Section 2 excerpt and end markers (Section 3), searched in order.
inline constexpr std::array<std::string_view, 7> SECTION2_HEADINGS = {
    "第2", "Section 2", "2.", "危険有害性の要約", "Hazard Identification", "危险性概述", "危害辨識"};
inline constexpr std::array<std::string_view, 6> SECTION3_HEADINGS = {"第3",  "Section 3",   "3.",
                                                                      "組成", "Composition", "成分"};

inline constexpr std::string_view CORRECTION_SYSTEM_PROMPT =
    "You are a GHS hazard/precautionary code validator. Respond ONLY with a valid JSON array — no markdown, no "
    "prose, no code fences.";

// The whole pass. Sends at most one chat request, and none when no H or P code needs
// one.
CorrectionOutcome run_correction_pass(SdsRoot sheet, std::string_view source, const ChatFn& chat);

// The defects of the sheet: H codes, then P codes (Prevention, Response, Storage,
// Disposal), then CAS check digits, each in list order.
std::vector<CorrectionCandidate> collect_correction_candidates(const SdsRoot& sheet);

// The CAS text without its last character, followed by the digit.
std::string fix_cas_check_digit(std::string_view cas, std::uint8_t expected_digit);

// The source's Section 2, at most 500 bytes, cut on a character boundary.
std::string_view hazard_section_excerpt(std::string_view source);

// The invalid codes as one compact JSON array of {"full_text", "invalid", "type"}.
std::string invalid_codes_json(const std::vector<CorrectionCandidate>& code_candidates);

// The user prompt around the excerpt and the array of invalid codes. An exact
// "</excerpt>" inside the excerpt is written "</_excerpt>", so the document cannot close
// the tag itself.
std::string correction_user_prompt(std::string_view excerpt, std::string_view invalid_codes);

// The reply read as a list of entries: fences removed, sliced from the first "[" to the
// last "]", read as JSON text. Err: the text of the failure note.
Result<std::vector<CorrectionEntry>, std::string> parse_correction_array(std::string_view reply);

// The lines after the first, up to the first line that starts with "```" (not included).
// Lines end at a line feed; a carriage return before it belongs to the line end.
std::vector<std::string_view> fenced_block_lines(std::string_view text);

// Applies the model's answers to the H and P candidates (given in order) and appends the
// notes. Positions are those at collection: replacements land on the entry that held the
// code, deletions are made last, from the highest position down.
void apply_code_corrections(SdsRoot& sheet, const std::vector<CorrectionCandidate>& code_candidates,
                            const std::vector<CorrectionEntry>& entries, std::vector<std::string>& notes);

}  // namespace trelvik
