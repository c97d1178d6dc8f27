#pragma once
// The lenient field kinds: free-text members that the LLM gives as one string, an array
// of strings, an empty string or null. Both are simply absent when a positional array
// ends before them. Also the converters that turn arbitrary array items into texts.
#include <optional>
#include <string>
#include <vector>

#include "records/engine.hpp"

namespace trelvik {

inline constexpr std::string_view LENIENT_JOIN_SEPARATOR = "\n";
inline constexpr std::string_view VALUE_TEXT_SEPARATOR = " / ";
inline constexpr std::string_view lenient_expected_text = "a string, an array of strings, or null";

// One optional text; as read, a present text is never empty.
struct LenientText : std::optional<std::string> {
  using std::optional<std::string>::optional;
  using std::optional<std::string>::operator=;
};

// An optional list of texts; as read, a present list has no empty item and is not empty.
struct LenientTextList : std::optional<std::vector<std::string>> {
  using std::optional<std::vector<std::string>>::optional;
  using std::optional<std::vector<std::string>>::operator=;
};

// The strings of the value given for a lenient field, empty ones dropped; absent for
// null, the empty string and an array with nothing left. Fails on other kinds.
std::optional<std::vector<std::string>> read_lenient_strings_text(TextReader& r);
std::optional<std::vector<std::string>> read_lenient_strings_value(Value&& v);

void read_lenient_text(LenientText& f, TextReader& r);
void read_lenient_text(LenientText& f, Value&& v);
void read_lenient_text_list(LenientTextList& f, TextReader& r);
void read_lenient_text_list(LenientTextList& f, Value&& v);

template <>
struct FieldKind<LenientText> {
  using T = LenientText;
  static constexpr bool may_be_missing = true;
  static void read_text(T& f, TextReader& r) { read_lenient_text(f, r); }
  static void read_value(T& f, Value&& v) { read_lenient_text(f, std::move(v)); }
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f) { return Value(*f); }
  static void write_text(const T& f, std::string& out);
};

template <>
struct FieldKind<LenientTextList> {
  using T = LenientTextList;
  static constexpr bool may_be_missing = true;
  static void read_text(T& f, TextReader& r) { read_lenient_text_list(f, r); }
  static void read_value(T& f, Value&& v) { read_lenient_text_list(f, std::move(v)); }
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f);
  static void write_text(const T& f, std::string& out);
};

// One JSON value as one text: an AdditionalInfo FullText, else a non-empty ItemName,
// else the value's compact JSON text. Never fails.
std::string json_value_to_text(Value v);
// One array item as an optional text (non-empty strings, and objects whose text is not
// empty); null, booleans, numbers, arrays and the empty string give nothing.
std::optional<std::string> array_item_to_text(Value v);

}  // namespace trelvik
