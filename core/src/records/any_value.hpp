#pragma once
// The field kind AnyValueTextList: an optional list of texts read from whatever JSON
// value the LLM put there, never failing on its kind. It serves "Flammability" of
// section 9, which replies give as a string, an array of strings, an array of small
// objects, a boolean or a number alike.
#include <optional>
#include <string>
#include <vector>

#include "records/engine.hpp"
#include "records/lenient.hpp"

namespace trelvik {

// As read, a present list holds at least one text and no empty text.
struct AnyValueTextList : std::optional<std::vector<std::string>> {
  using std::optional<std::vector<std::string>>::optional;
  using std::optional<std::vector<std::string>>::operator=;
};

// A non-empty string gives a list of that one text, unchanged; an array gives the texts
// that array_item_to_text draws from its items, in order; anything else, and a result
// with no text, gives nothing.
std::optional<std::vector<std::string>> read_any_value_text_list(Value v);
// The text road parses the value whole first, so only malformed JSON can fail it.
std::optional<std::vector<std::string>> read_any_value_text_list(TextReader& r);

template <>
struct FieldKind<AnyValueTextList> {
  using T = AnyValueTextList;
  // Like the other lenient kinds, absent when a positional array ends before it.
  static constexpr bool may_be_missing = true;
  static void read_text(T& f, TextReader& r) { f = read_any_value_text_list(r); }
  static void read_value(T& f, Value&& v) { f = read_any_value_text_list(std::move(v)); }
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f);
  static void write_text(const T& f, std::string& out);
};

}  // namespace trelvik
