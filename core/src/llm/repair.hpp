#pragma once
// Text-level repairs for model replies that were meant to be JSON. None of them parses:
// each is one scan with a small state machine that knows only strings, escapes and
// brackets, and gives a new text. Every character the pass does not name is copied as
// it is, so multi-byte UTF-8 passes through untouched (all named characters are ASCII,
// and no byte of a multi-byte sequence is ASCII).
//
// All four run in time linear in the text (repair_json_structure in at most eleven
// linear scans) and never look past its end.
#include <string>
#include <string_view>

namespace trelvik {

// At most this many trailing-comma passes; each drops one comma of a run such as ",,]".
inline constexpr int MAX_TRAILING_COMMA_PASSES = 10;

// Drops commas before "]" or "}" (repeated passes), then closes an unterminated string and
// every unclosed array and object at the end.
std::string repair_json_structure(std::string_view text);
// Drops each "]" that does not close the innermost open "[".
std::string repair_bracket_mismatch(std::string_view text);
// Escapes a double quote inside a string when what follows it cannot follow a string's end.
std::string escape_stray_quotes(std::string_view text);
// Puts a comma between a closing bracket and a following opening bracket.
std::string insert_missing_commas(std::string_view text);

// For a reply stopped at the token limit: the text up to the end of the last value that
// stood complete (a member's value or an array element, or an opening bracket), dropping
// an unfinished key, a key without its value, a number or literal that may go on, an
// unterminated string and the comma before it. The closers are left to
// repair_json_structure. A text whose first value is complete ends after that value.
std::string drop_cut_tail(std::string_view text);
// The first "{" and the "}" that closes it (quotes and escapes respected), or to the end
// when it is never closed; an empty text when there is no "{".
std::string_view first_object_text(std::string_view text);
// Every raw U+0000..U+001F inside a string written as the JSON writer escapes it.
std::string escape_control_characters(std::string_view text);

}  // namespace trelvik
