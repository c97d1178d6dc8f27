#pragma once
// Reading one model reply into a partial sheet: strip a Markdown code fence, parse (with a
// fixed cascade of text repairs when the plain text does not parse), normalise habitual
// shape faults of the value tree, and read each section on its own so that one faulty
// section is skipped instead of losing the whole reply.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/error.hpp"
#include "base/result.hpp"
#include "json/read_error.hpp"
#include "json/value.hpp"
#include "llm/code_fence.hpp"  // strip_code_fences
#include "records/root.hpp"

namespace trelvik {

struct ParsedDatasheet {
  SdsRoot datasheet;                          // the sections that read
  std::vector<std::string> skipped_sections;  // keys present but unreadable, SdsRoot order
};

// Receives the fence-stripped reply when no repair makes it parse (see write_raw_reply_dump).
inline constexpr const char* RAW_ERROR_DUMP_PATH = "/tmp/sds_llm_raw_error.json";
// Characters (scalar values) of the fence-stripped reply quoted in the parse error.
inline constexpr std::size_t RAW_PREVIEW_CHARS = 500;

// How one reply is read.
struct ReplyReading {
  // The provider stopped the reply at its token limit: the unfinished tail is dropped
  // before the brackets are closed (drop_cut_tail), and a failure says the reply was cut.
  bool cut = false;
  // Where an unreadable reply is written (see write_raw_reply_dump); nullptr: nowhere.
  const char* dump_path = RAW_ERROR_DUMP_PATH;
};

// The five parse attempts, each from `s` afresh: s, then s through growing chains of the
// repair passes (for a cut reply, its unfinished tail dropped before the closing), each
// within the reply's value budget. Gives the first value that parses, the first error
// marked too_large, or the error of the last attempt.
Result<Value, ReadError> parse_with_repairs(std::string_view s, bool cut = false);

// Reads a reply. When no attempt parses the reply, they are made on its first object alone
// (whatever stands around it dropped, raw control characters in its strings escaped).
// Errors (LlmParse): "Invalid JSON: {}\nRaw (first 500 chars): {}" when neither parses
// (the reply is then also dumped), "LLM output is not a JSON object", and
// "reply too large: {}" when the reply is over a budget of reply_budget.hpp (no dump); a cut
// reply's parse error starts with CUT_REPLY_ERROR_PREFIX. At the top level, a key equal to a
// section key but for ASCII letter case is read as that section when the exact key is
// absent.
ConvertResult<ParsedDatasheet> parse_llm_datasheet(std::string_view reply, const ReplyReading& how);
ConvertResult<ParsedDatasheet> parse_llm_datasheet(std::string_view reply);
// The same with the dump written to `dump_path` instead (nullptr: no dump).
ConvertResult<ParsedDatasheet> parse_llm_datasheet(std::string_view reply, const char* dump_path);

// In place, for the whole tree: outside a value directly under "AdditionalInfo", arrays of
// texts under the joined-text keys become one text, and objects under "Colour", "Odour"
// and "PhysicalState" become their text when they have one. Works without recursion.
void normalize_llm_value(Value& value, bool inside_additional_info = false);

// The text a value stands for: a non-blank string; the non-blank strings of an array
// joined with "\n"; for an object that of its "FullText", else that of its
// "AdditionalInfo"."FullText". Nothing otherwise.
std::optional<std::string> value_to_text(const Value& value);

// Writes `text` to `path` without following a symbolic link: the file is opened with
// O_NOFOLLOW, O_NONBLOCK (a FIFO never blocks the call) and mode 0600, and written only
// when it is a regular file owned by the effective user with a single link; then it is
// emptied and written. Gives true when the
// whole text was written. Never reports anything else.
bool write_raw_reply_dump(const char* path, std::string_view text);

}  // namespace trelvik
