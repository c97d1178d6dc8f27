/*
 * Reads lenient free-text fields on two roads, a TextReader and a parsed Value. Both accept the
 * same shapes and give the same optional list of strings, with empty ones dropped. The single-text
 * kind joins that list with a newline and the list kind keeps it as it is. The writers put the
 * fields back as a JSON string or a compact array, and the last two functions flatten any JSON
 * value or array item into one text.
 */
#include "records/lenient.hpp"

#include "json/describe.hpp"
#include "json/write.hpp"

namespace trelvik {

namespace {

// Keeps the rule that a present list is never empty: ["", "a", ""] gives ["a"], while ["", ""] or
// [] gives absent rather than an empty list.
std::optional<std::vector<std::string>> non_empty(std::vector<std::string> parts) {
  std::vector<std::string> kept;
  kept.reserve(parts.size());
  for (auto& p : parts) {
    if (!p.empty()) kept.push_back(std::move(p));
  }
  if (kept.empty()) return std::nullopt;
  return kept;
}

std::string join(const std::vector<std::string>& parts, std::string_view sep) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += sep;
    out += parts[i];
  }
  return out;
}

}  // namespace

std::optional<std::vector<std::string>> read_lenient_strings_text(TextReader& r) {
  auto p = r.parse_whitespace();
  // Nothing left after the whitespace means the input ended where a value was due.
  if (!p) r.fail_at_peek("EOF while parsing a value");
  switch (*p) {
    case 'n':
      r.eat();
      // Only the 'n' has been taken, so "ull" must follow in full; any other word fails inside
      // parse_ident.
      r.parse_ident("ull");
      return std::nullopt;
    case '"': {
      r.eat();
      std::string s = r.parse_string_body();
      if (s.empty()) return std::nullopt;
      return std::vector<std::string>{std::move(s)};
    }
    case '[': {
      std::vector<std::string> parts;
      // Each element goes through read_string, so ["a", 1] fails on the number instead of skipping
      // it.
      r.read_seq([&] {
        bool first = true;
        while (r.has_next_element(first)) parts.push_back(read_string(r));
      });
      return non_empty(std::move(parts));
    }
    case '{':
      // The object is entered and refused at once; its closing check still runs.
      r.read_map([&] { fail(invalid_type("map", lenient_expected_text)); });
      return std::nullopt;
    default: {
      // For a number, true or the like, the error names what was found against
      // lenient_expected_text.
      std::string found = r.describe_next_value();
      r.fail_here(invalid_type(found, lenient_expected_text));
    }
  }
}

std::optional<std::vector<std::string>> read_lenient_strings_value(Value&& v) {
  if (v.is_null()) return std::nullopt;
  if (v.is_string()) {
    std::string& s = v.get_ref<std::string&>();
    if (s.empty()) return std::nullopt;
    return std::vector<std::string>{std::move(s)};
  }
  if (v.is_array()) {
    std::vector<std::string> parts;
    for (auto& e : v.get_ref<Value::array_t&>()) {
      // A bad element is reported against "a string", not against the whole lenient shape.
      if (!e.is_string()) fail_value_type(e, "a string");
      parts.push_back(std::move(e.get_ref<std::string&>()));
    }
    return non_empty(std::move(parts));
  }
  fail_value_type(v, lenient_expected_text);
}

void read_lenient_text(LenientText& f, TextReader& r) {
  auto parts = read_lenient_strings_text(r);
  // ["a","b"] becomes "a\nb"; absent resets the field, so an earlier value does not survive a
  // null.
  if (parts) f = join(*parts, LENIENT_JOIN_SEPARATOR); else f.reset();
}

void read_lenient_text(LenientText& f, Value&& v) {
  auto parts = read_lenient_strings_value(std::move(v));
  if (parts) f = join(*parts, LENIENT_JOIN_SEPARATOR); else f.reset();
}

void read_lenient_text_list(LenientTextList& f, TextReader& r) {
  auto parts = read_lenient_strings_text(r);
  if (parts) f = std::move(*parts); else f.reset();
}

void read_lenient_text_list(LenientTextList& f, Value&& v) {
  auto parts = read_lenient_strings_value(std::move(v));
  if (parts) f = std::move(*parts); else f.reset();
}

// Dereferences the field, so it is only for a present text.
void FieldKind<LenientText>::write_text(const LenientText& f, std::string& out) {
  append_json_string(out, *f);
}

Value FieldKind<LenientTextList>::write_value(const LenientTextList& f) {
  Value arr = Value::array();
  for (const auto& s : *f) arr.push_back(s);
  return arr;
}

void FieldKind<LenientTextList>::write_text(const LenientTextList& f, std::string& out) {
  out.push_back('[');
  for (std::size_t i = 0; i < f->size(); ++i) {
    if (i) out.push_back(',');
    append_json_string(out, (*f)[i]);
  }
  out.push_back(']');
}

std::string json_value_to_text(Value v) {
  if (v.is_object()) {
    auto ai = v.find("AdditionalInfo");
    if (ai != v.end() && ai->is_object()) {
      auto ft = ai->find("FullText");
      if (ft != ai->end()) {
        // A string FullText is returned as it is, even when it is empty.
        if (ft->is_string()) return std::move(ft->get_ref<std::string&>());
        if (ft->is_array()) {
          std::vector<std::string> parts;
          for (auto& e : *ft) {
            if (e.is_string()) parts.push_back(std::move(e.get_ref<std::string&>()));
          }
          // Non-string items are skipped: ["x", 1, "y"] gives "x / y". With no string item at all,
          // the search goes on to ItemName.
          if (!parts.empty()) return join(parts, VALUE_TEXT_SEPARATOR);
        }
      }
    }
    auto name = v.find("ItemName");
    if (name != v.end() && name->is_string() && !name->get_ref<const std::string&>().empty())
      return std::move(name->get_ref<std::string&>());
  }
  return to_compact(v);
}

std::optional<std::string> array_item_to_text(Value v) {
  if (v.is_string()) {
    std::string& s = v.get_ref<std::string&>();
    if (s.empty()) return std::nullopt;
    return std::move(s);
  }
  if (v.is_object()) {
    // An object whose FullText is the empty string gives an empty text here, and so nothing.
    std::string s = json_value_to_text(std::move(v));
    if (s.empty()) return std::nullopt;
    return s;
  }
  return std::nullopt;
}

}  // namespace trelvik
