/*
 * Repairs invalid codes in a sheet. collect_correction_candidates finds H-codes and P-codes that
 * fail validation, and CAS numbers whose check digit is wrong. run_correction_pass fixes the CAS
 * digits locally and sends the code candidates, with a section 2 excerpt of the source text, to a
 * chat function. The reply is cut down to its JSON array and read into CorrectionEntry values.
 * apply_code_corrections then replaces or deletes entries at the positions recorded during
 * collection, making deletions last so those positions stay valid. Every change or refusal is
 * written as a note.
 */
#include "checks/correction.hpp"

#include <algorithm>
#include <map>

#include "base/unicode.hpp"
#include "base/unicode_case.hpp"
#include "checks/cas.hpp"
#include "json/value.hpp"
#include "json/write.hpp"
#include "records/engine.hpp"

namespace trelvik {

// ---- reading the model's answers ------------------------------------------------------

namespace {

// A text that must be there: null is a type error, and the reader of the entry reports
// the key when it is absent.
struct RequiredText : std::optional<std::string> {};

}  // namespace

template <>
struct FieldKind<RequiredText> {
  using T = RequiredText;
  // The record reader does not fill in an absent value. read_correction_entries tests has_value
  // and raises the missing-field error itself.
  static constexpr bool may_be_missing = false;
  static void read_text(T& f, TextReader& r) { f.emplace(read_string(r)); }
  static void read_value(T& f, Value&& v) {
    if (!v.is_string()) fail_value_type(v, "a string");
    f.emplace(v.get<std::string>());
  }
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f) { return Value(*f); }
  static void write_text(const T& f, std::string& out) { append_json_string(out, *f); }
};

namespace {

// The reading shape of CorrectionEntry.
struct CorrectionEntryRecord {
  RequiredText original;                 // "original"
  std::optional<std::string> corrected;  // "corrected"
  std::optional<std::string> reason;     // "reason"
  static const RecordDesc& descriptor() {
    static const RecordDesc d{"CorrectionEntry",
                              {field<&CorrectionEntryRecord::original>("original"),
                               field<&CorrectionEntryRecord::corrected>("corrected"),
                               field<&CorrectionEntryRecord::reason>("reason")}};
    return d;
  }
};

Result<std::vector<CorrectionEntry>, ReadError> read_correction_entries(std::string_view text) {
  TextReader r(text);
  std::vector<CorrectionEntry> entries;
  try {
    const auto p = r.parse_whitespace();
    // Only a top-level array is accepted. Empty input and any other kind of value fail here,
    // before any entry is read.
    if (!p) r.fail_at_peek("EOF while parsing a value");
    if (*p != '[') r.fail_invalid_type("a sequence");
    r.read_seq([&] {
      bool first = true;
      while (r.has_next_element(first)) {
        CorrectionEntryRecord rec;
        read_record_text(CorrectionEntryRecord::descriptor(), &rec, r);
        if (!rec.original) {
          // Reported where the entry ended, as the reader does for its own errors.
          ReadFailure missing(ReadError{"missing field `original`"});
          r.fix(missing);
          throw missing;
        }
        entries.push_back(CorrectionEntry{std::move(*rec.original), std::move(rec.corrected), std::move(rec.reason)});
      }
    });
    // Any content left after the closing bracket is reported by end_document.
    r.end_document();
  } catch (ReadFailure& f) {
    // Every read error, including a missing original, leaves through ReadFailure and becomes the
    // Err. Entries read before the error are discarded.
    return Err{std::move(f.error)};
  }
  return entries;
}

constexpr std::string_view FENCE = "```";
constexpr std::size_t EXCERPT_MAX_BYTES = 500;
constexpr std::size_t EXCERPT_SPAN_BYTES = 1000;
// A section 3 heading found 10 bytes or less after the excerpt's start is not taken as its end.
constexpr std::size_t SECTION3_MIN_DISTANCE = 10;

bool is_continuation_byte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// Moves a byte position back to the start of the character it falls in.
std::size_t floor_char_boundary(std::string_view s, std::size_t pos) {
  // Example: if pos falls on the second byte of a three-byte character that starts at 40, the
  // result is 40. Positions at or past the end give the size.
  if (pos >= s.size()) return s.size();
  while (pos > 0 && is_continuation_byte(s[pos])) --pos;
  return pos;
}

std::string cat(std::initializer_list<std::string_view> parts) {
  std::string out;
  for (auto p : parts) out += p;
  return out;
}

std::string decimal(std::size_t n) { return std::to_string(n); }

// ---- walking the labelling lists ------------------------------------------------------

using HazardStatements = std::vector<HazardIdentificationHazardLabellingHazardStatement>;

HazardIdentificationHazardLabelling* labelling_of(SdsRoot& sheet) {
  // Returns null when section 2 or its labelling is absent; callers test for null before touching
  // either list.
  if (!sheet.hazard_identification || !sheet.hazard_identification->hazard_labelling) return nullptr;
  return &*sheet.hazard_identification->hazard_labelling;
}

// Calls f(list) with the optional list of the category.
template <class PS, class F>
void with_precautionary_list(PS& ps, PrecautionaryCategory category, F&& f) {
  // A category outside these four calls nothing.
  switch (category) {
    case PrecautionaryCategory::Prevention: f(ps.prevention); return;
    case PrecautionaryCategory::Response: f(ps.response); return;
    case PrecautionaryCategory::Storage: f(ps.storage); return;
    case PrecautionaryCategory::Disposal: f(ps.disposal); return;
  }
}

// ---- applying one answer --------------------------------------------------------------

// What one answer does to the entry at a position of one list: either a replacement now or
// a deletion that is made after every replacement.
enum class Action { None, Replace, Delete };

struct Answer {
  Action action = Action::None;
  std::string replacement;  // upper-cased, for Replace
};

// Decides the answer for one code and writes its note. `kind` is "H-code" or "P-code";
// `where` names the entry ("HazardStatement[3]", "PrecautionaryStatements.Storage[0]").
Answer decide(const std::map<std::string, std::optional<std::string>, std::less<>>& answers,
              std::string_view kind, const std::string& code, std::string_view where,
              bool (*is_valid)(std::string_view), std::vector<std::string>& notes) {
  // The lookup uses the code as extracted, so the reply's original must match it byte for byte,
  // case included.
  const auto it = answers.find(code);
  if (it == answers.end()) {
    notes.push_back(cat({kind, " '", code, "': not in LLM correction response; kept as-is."}));
    return {};
  }
  // A null corrected value in the reply asks for the entry to be deleted.
  if (!it->second) {
    notes.push_back(cat({kind, " '", code, "' deleted from ", where, " (LLM: no valid replacement found)"}));
    return {Action::Delete, {}};
  }
  // The suggestion is upper-cased with the full mappings before validation, so a lower-case answer
  // is accepted and stored upper-case.
  std::string upper = to_upper_full(*it->second);
  if (!is_valid(upper)) {
    notes.push_back(cat({kind, " '", code, "': LLM suggested '", *it->second, "' which is also invalid; kept original."}));
    return {};
  }
  notes.push_back(cat({kind, " corrected: '", code, "' → '", upper, "' at ", where}));
  return {Action::Replace, std::move(upper)};
}

// Erases the entries at the marked positions, each the entry that held its code when the
// candidates were collected, in one pass over the list: the kept entries move up once each,
// whatever the number of deletions.
template <class List>
void erase_positions(std::optional<List>& list, const std::vector<std::size_t>& positions) {
  if (!list || positions.empty()) return;
  std::vector<bool> doomed(list->size(), false);
  for (std::size_t pos : positions) {
    // Out-of-range positions are ignored, and a repeated position simply marks the same entry
    // again.
    if (pos < doomed.size()) doomed[pos] = true;
  }
  std::size_t kept = 0;
  for (std::size_t i = 0; i < list->size(); ++i) {
    if (doomed[i]) continue;
    // Example: with five entries and positions 1 and 3 marked, entries 0, 2 and 4 end up in slots
    // 0, 1 and 2, and the tail from slot 3 is erased.
    if (kept != i) (*list)[kept] = std::move((*list)[i]);
    ++kept;
  }
  list->erase(list->begin() + static_cast<std::ptrdiff_t>(kept), list->end());
}

}  // namespace

// ---- candidates -----------------------------------------------------------------------

std::vector<CorrectionCandidate> collect_correction_candidates(const SdsRoot& sheet) {
  std::vector<CorrectionCandidate> out;
  if (sheet.hazard_identification && sheet.hazard_identification->hazard_labelling) {
    const auto& labelling = *sheet.hazard_identification->hazard_labelling;
    if (labelling.hazard_statement) {
      const HazardStatements& list = *labelling.hazard_statement;
      for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& code = list[i].hazard_statement_code;
        // Codes are validated upper-cased, so a valid code written in lower case is not a
        // candidate. Entries without a code are skipped.
        if (code && !is_valid_h_code(to_upper_full(*code))) {
          out.emplace_back(HCodeCandidate{*code, list[i].full_text, i});
        }
      }
    }
    if (labelling.precautionary_statements) {
      // Categories are visited in PRECAUTIONARY_CATEGORIES order. Each candidate records its
      // category and its index within that category's list.
      for (PrecautionaryCategory category : PRECAUTIONARY_CATEGORIES) {
        with_precautionary_list(*labelling.precautionary_statements, category, [&](const auto& list) {
          if (!list) return;
          for (std::size_t i = 0; i < list->size(); ++i) {
            const auto& code = (*list)[i].precautionary_statement_code;
            if (code && !is_valid_p_code(to_upper_full(*code))) {
              out.emplace_back(PCodeCandidate{*code, (*list)[i].full_text, category, i});
            }
          }
        });
      }
    }
  }
  if (sheet.composition && sheet.composition->composition_and_concentration) {
    const auto& entries = *sheet.composition->composition_and_concentration;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const auto& ids = entries[i].substance_identifiers;
      if (!ids || !ids->substance_identity || !ids->substance_identity->cas_no) continue;
      const auto& texts = ids->substance_identity->cas_no->full_text;
      if (!texts) continue;
      for (const std::string& cas : *texts) {
        const CasCheck check = check_cas_number(cas);
        // Only check-digit mismatches become candidates; badly formed CAS texts are left alone.
        // Each failing text of an entry gives its own candidate carrying the entry's index.
        if (check.kind == CasCheck::Kind::CheckDigitMismatch) {
          out.emplace_back(CasCheckDigitCandidate{cas, i, check.expected_digit});
        }
      }
    }
  }
  return out;
}

std::string fix_cas_check_digit(std::string_view cas, std::uint8_t expected_digit) {
  // The last byte is dropped and the expected digit takes its place; the modulo keeps the new byte
  // a digit. Example: 7732-18-4 with 5 gives 7732-18-5, and an empty text gives just the digit.
  std::string out(cas.substr(0, cas.empty() ? 0 : cas.size() - 1));
  out += static_cast<char>('0' + expected_digit % 10);
  return out;
}

// ---- the prompt -----------------------------------------------------------------------

std::string_view hazard_section_excerpt(std::string_view source) {
  std::size_t start = std::string_view::npos;
  // The earliest match among the section 2 headings sets the start. When none is found, the
  // excerpt starts at the beginning of the text.
  for (std::string_view heading : SECTION2_HEADINGS) start = std::min(start, source.find(heading));
  if (start == std::string_view::npos) start = 0;

  const std::string_view rest = source.substr(start);
  std::size_t end_in_rest = std::string_view::npos;
  for (std::string_view heading : SECTION3_HEADINGS) {
    const std::size_t at = rest.find(heading);
    // The earliest section 3 heading that is far enough from the start sets the end.
    if (at != std::string_view::npos && at > SECTION3_MIN_DISTANCE) end_in_rest = std::min(end_in_rest, at);
  }
  std::size_t end;
  if (end_in_rest != std::string_view::npos) {
    end = start + end_in_rest;
  } else if (rest.size() <= EXCERPT_SPAN_BYTES) {
    end = source.size();
  } else {
    end = std::max(start, floor_char_boundary(source, start + EXCERPT_SPAN_BYTES));
  }

  std::string_view excerpt = source.substr(start, end - start);
  // Whatever the end, the excerpt is capped at 500 bytes, cut at a character start so no UTF-8
  // sequence is split.
  if (excerpt.size() > EXCERPT_MAX_BYTES) excerpt = excerpt.substr(0, floor_char_boundary(excerpt, EXCERPT_MAX_BYTES));
  return excerpt;
}

std::string invalid_codes_json(const std::vector<CorrectionCandidate>& code_candidates) {
  Value list = Value::array();
  for (const CorrectionCandidate& candidate : code_candidates) {
    Value object = Value::object();
    if (const auto* h = std::get_if<HCodeCandidate>(&candidate)) {
      // A missing full text is written as an empty string.
      object["full_text"] = h->full_text.value_or("");
      object["invalid"] = h->code;
      object["type"] = "H-code";
    } else if (const auto* p = std::get_if<PCodeCandidate>(&candidate)) {
      object["full_text"] = p->full_text.value_or("");
      object["invalid"] = p->code;
      object["type"] = cat({"P-code (", precautionary_category_name(p->category), ")"});
    } else {
      // CAS candidates are repaired without the model and are left out of this list.
      continue;
    }
    list.push_back(std::move(object));
  }
  return to_compact(list);
}

std::string correction_user_prompt(std::string_view excerpt, std::string_view invalid_codes) {
  constexpr std::string_view CLOSE_TAG = "</excerpt>";
  constexpr std::string_view ESCAPED_CLOSE_TAG = "</_excerpt>";
  std::string safe_excerpt;
  std::size_t from = 0;
  // Each closing tag inside the excerpt is written as </_excerpt>, so source text cannot close the
  // tagged block before the prompt does. The search resumes just after each replaced tag.
  for (std::size_t at; (at = excerpt.find(CLOSE_TAG, from)) != std::string_view::npos; from = at + CLOSE_TAG.size()) {
    safe_excerpt.append(excerpt.substr(from, at - from));
    safe_excerpt.append(ESCAPED_CLOSE_TAG);
  }
  safe_excerpt.append(excerpt.substr(from));

  return cat({"Source document excerpt (Section 2, ≤500 chars):\n"
              "<excerpt>\n",
              safe_excerpt,
              "\n</excerpt>\n"
              "\n"
              "The following GHS codes were extracted but are not in the official GHS code list:\n",
              invalid_codes,
              "\n"
              "\n"
              "For each invalid code, reply with exactly one JSON object:\n"
              "{\"original\": \"<invalid>\", \"corrected\": \"<valid GHS code>\", \"reason\": \"<brief>\"}\n"
              "If no valid GHS code can be determined from the document, use null for \"corrected\".\n"
              "Reply ONLY with the JSON array."});
}

// ---- the reply ------------------------------------------------------------------------

std::vector<std::string_view> fenced_block_lines(std::string_view text) {
  std::vector<std::string_view> lines;
  bool first = true;
  while (!text.empty()) {
    const std::size_t nl = text.find('\n');
    std::string_view line = text.substr(0, nl);
    // A carriage return is removed only when a newline follows it.
    if (nl != std::string_view::npos && !line.empty() && line.back() == '\r') line.remove_suffix(1);
    text = nl == std::string_view::npos ? std::string_view() : text.substr(nl + 1);
    // The first line is the opening fence, with any language tag, and is dropped.
    if (first) {
      first = false;
      continue;
    }
    // The closing fence ends the block; when there is none, all remaining lines are kept.
    if (line.starts_with(FENCE)) break;
    lines.push_back(line);
  }
  return lines;
}

Result<std::vector<CorrectionEntry>, std::string> parse_correction_array(std::string_view reply) {
  const std::string_view trimmed = trim_white_space(reply);
  std::string kept;
  // Only a reply that begins with a fence is unwrapped, and any text after the closing fence is
  // dropped.
  if (trimmed.size() > 2 && trimmed.starts_with(FENCE)) {
    bool first = true;
    for (std::string_view line : fenced_block_lines(trimmed)) {
      if (!first) kept += '\n';
      first = false;
      kept += line;
    }
  } else {
    kept = std::string(trimmed);
  }

  // The array runs from the first '[' to the last ']', so prose around it is ignored. A ']' that
  // only appears before the '[' is reported as malformed.
  const std::size_t open = kept.find('[');
  if (open == std::string::npos) return Err{std::string("no '[' in LLM response")};
  const std::size_t close = kept.rfind(']');
  if (close == std::string::npos) return Err{std::string("no ']' in LLM response")};
  if (close < open) return Err{std::string("malformed JSON array in LLM response")};

  const std::string_view slice = std::string_view(kept).substr(open, close - open + 1);
  auto entries = read_correction_entries(slice);
  // The error message quotes the sliced text in full.
  if (!entries) return Err{cat({"parse correction JSON: ", entries.error().display(), " — raw: ", slice})};
  return std::move(entries).value();
}

// ---- applying the answers -------------------------------------------------------------

void apply_code_corrections(SdsRoot& sheet, const std::vector<CorrectionCandidate>& code_candidates,
                            const std::vector<CorrectionEntry>& entries, std::vector<std::string>& notes) {
  // The later of two answers for one code wins.
  std::map<std::string, std::optional<std::string>, std::less<>> answers;
  // Only the last answer for a repeated original survives in the map.
  for (const CorrectionEntry& e : entries) answers.insert_or_assign(e.original, e.corrected);

  HazardIdentificationHazardLabelling* labelling = labelling_of(sheet);
  std::vector<std::size_t> h_deletions;
  // One list of deletion positions for each precautionary category, indexed by the category's
  // underlying value.
  std::array<std::vector<std::size_t>, 4> p_deletions;

  for (const CorrectionCandidate& candidate : code_candidates) {
    if (const auto* h = std::get_if<HCodeCandidate>(&candidate)) {
      const std::string where = cat({"HazardStatement[", decimal(h->position), "]"});
      Answer answer = decide(answers, "H-code", h->code, where, &is_valid_h_code, notes);
      // No answer, an invalid suggestion, or a list that no longer reaches the position leaves the
      // entry alone. The note has already been written by decide.
      if (answer.action == Action::None || !labelling || !labelling->hazard_statement ||
          h->position >= labelling->hazard_statement->size()) {
        continue;
      }
      if (answer.action == Action::Delete) {
        // Deleting now would shift the entries behind it and break the positions of later
        // candidates in the same list, so deletions wait. Replacements keep positions and are made
        // at once.
        h_deletions.push_back(h->position);
      } else {
        (*labelling->hazard_statement)[h->position].hazard_statement_code = std::move(answer.replacement);
      }
    } else if (const auto* p = std::get_if<PCodeCandidate>(&candidate)) {
      const std::string where = cat({"PrecautionaryStatements.", precautionary_category_name(p->category), "[",
                                     decimal(p->position), "]"});
      Answer answer = decide(answers, "P-code", p->code, where, &is_valid_p_code, notes);
      if (answer.action == Action::None || !labelling || !labelling->precautionary_statements) continue;
      with_precautionary_list(*labelling->precautionary_statements, p->category, [&](auto& list) {
        if (!list || p->position >= list->size()) return;
        if (answer.action == Action::Delete) {
          p_deletions[static_cast<std::size_t>(p->category)].push_back(p->position);
        } else {
          (*list)[p->position].precautionary_statement_code = std::move(answer.replacement);
        }
      });
    }
  }

  if (!labelling) return;
  // Deletions are made after all replacements, one list at a time.
  if (labelling->hazard_statement) erase_positions(labelling->hazard_statement, h_deletions);
  if (labelling->precautionary_statements) {
    for (PrecautionaryCategory category : PRECAUTIONARY_CATEGORIES) {
      with_precautionary_list(*labelling->precautionary_statements, category, [&](auto& list) {
        erase_positions(list, p_deletions[static_cast<std::size_t>(category)]);
      });
    }
  }
}

// ---- the pass -------------------------------------------------------------------------

CorrectionOutcome run_correction_pass(SdsRoot sheet, std::string_view source, const ChatFn& chat) {
  // The sheet is taken by value, changed in place and returned in the outcome, so the caller's
  // sheet stays unchanged.
  CorrectionOutcome outcome;
  const std::vector<CorrectionCandidate> candidates = collect_correction_candidates(sheet);

  std::vector<CorrectionCandidate> code_candidates;
  for (const CorrectionCandidate& candidate : candidates) {
    const auto* cas = std::get_if<CasCheckDigitCandidate>(&candidate);
    if (!cas) {
      code_candidates.push_back(candidate);
      continue;
    }
    // CAS check digits are repaired here, without the model.
    if (!sheet.composition || !sheet.composition->composition_and_concentration) continue;
    auto& entries = *sheet.composition->composition_and_concentration;
    // An entry index past the end, or an entry without a CAS list, is skipped silently.
    if (cas->position >= entries.size()) continue;
    auto& ids = entries[cas->position].substance_identifiers;
    if (!ids || !ids->substance_identity || !ids->substance_identity->cas_no) continue;
    auto& texts = ids->substance_identity->cas_no->full_text;
    if (!texts) continue;
    for (std::string& text : *texts) {
      // Every text of the entry equal to the candidate is rewritten, each with a note and an entry
      // in corrected_cas. A second candidate for the same text then finds nothing left to change.
      if (text != cas->cas) continue;
      std::string fixed = fix_cas_check_digit(text, cas->expected_digit);
      outcome.notes.push_back(cat({"CAS corrected: '", text, "' → '", fixed, "' (composition[",
                                   decimal(cas->position), "])"}));
      outcome.corrected_cas.push_back(fixed);
      text = std::move(fixed);
    }
  }

  // The model is called only when at least one H-code or P-code needs correcting.
  if (!code_candidates.empty()) {
    const std::string prompt =
        correction_user_prompt(hazard_section_excerpt(source), invalid_codes_json(code_candidates));
    std::optional<std::string> failure;
    ConvertResult<ChatAnswer> reply = chat(CORRECTION_SYSTEM_PROMPT, prompt);
    if (!reply) {
      failure = reply.error().display();
    } else {
      auto entries = parse_correction_array(reply.value().text);
      if (!entries) {
        // When the reply was cut short, the parse error is prefixed with CUT_REPLY_ERROR_PREFIX.
        failure = reply.value().cut ? std::string(CUT_REPLY_ERROR_PREFIX) + entries.error() : std::move(entries).error();
      } else {
        apply_code_corrections(sheet, code_candidates, entries.value(), outcome.notes);
      }
    }
    // A failed call or an unreadable reply leaves every H-code and P-code as it was, while CAS
    // repairs already made stay in the sheet.
    if (failure) {
      outcome.notes.push_back(
          cat({"Correction pass: LLM call failed (", *failure, "); H/P-code corrections skipped."}));
    }
  }

  outcome.sheet = std::move(sheet);
  return outcome;
}

}  // namespace trelvik
