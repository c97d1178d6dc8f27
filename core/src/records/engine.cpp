/*
 * Implements the generic record reader and writer declared in the header, and the field kinds for
 * text, text lists, doubles, 64-bit integers and booleans. read_record_text and read_record_value
 * take a record either as a keyed object or as a positional array. They find each field through
 * the descriptor and pass the record's storage to that field's own reader. The writers walk the
 * descriptor in declared order and emit only present fields. Every field kind here turns null into
 * an empty optional, so null and a missing key end the same way.
 */
#include "records/engine.hpp"

#include <limits>

#include "json/describe.hpp"
#include "json/number_format.hpp"
#include "json/write.hpp"

namespace trelvik {


// Message for a positional array that runs out too soon. A record of 3 fields gives "struct X with
// 3 elements"; a record of 1 field takes the singular "element".
std::string RecordDesc::positional_expected() const {
  const std::size_t n = fields.size();
  return "struct " + name + " with " + std::to_string(n) + (n == 1 ? " element" : " elements");
}

// Linear search in declared order. Comparing sizes first skips the byte comparison for keys of
// another length. Returning fields.size() for an unknown key lets callers test idx < n instead of
// carrying a separate flag.
std::size_t RecordDesc::match_key(std::string_view key) const {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].key.size() == key.size() && fields[i].key == key) return i;
  }
  return fields.size();
}

// The first non-space byte picks the form: '{' for keyed, '[' for positional. Anything else,
// numbers and strings included, ends in an invalid-type error that names the record.
void read_record_text(const RecordDesc& d, void* rec, TextReader& r) {
  auto p = r.parse_whitespace();
  if (!p) r.fail_at_peek("EOF while parsing a value");
  const std::size_t n = d.fields.size();
  if (*p == '{') {
    r.read_map([&] {
      // One flag per field, fresh for each object, so a key that repeats fails even if it is
      // spread far apart in the text.
      std::vector<char> seen(n, 0);
      bool first = true;
      while (r.has_next_key(first)) {
        std::string key = r.read_key();
        const std::size_t idx = d.match_key(key);
        if (idx < n) {
          // Decided on the key alone, before its value, even when the first was null.
          if (seen[idx]) fail("duplicate field `" + key + "`");
          seen[idx] = 1;
          r.parse_object_colon();
          d.fields[idx].read_text(rec, r);
        } else {
          // Unknown keys are read past together with their whole value, nested content included,
          // so extra keys never fail the record.
          r.parse_object_colon();
          r.ignore_value();
        }
      }
    });
    return;
  }
  if (*p == '[') {
    r.read_seq([&] {
      bool first = true;
      // Reads at most n elements. When the array runs out, a field whose kind may be missing stays
      // untouched; any other field fails. For example, ["a"] against a three-field record of text
      // kinds fails at i = 1.
      for (std::size_t i = 0; i < n; ++i) {
        if (!r.has_next_element(first)) {
          if (d.fields[i].may_be_missing) continue;
          fail(invalid_length(i, d.positional_expected()));
        }
        d.fields[i].read_text(rec, r);
      }
    });
    return;
  }
  r.fail_invalid_type(d.expected());
}

// Takes v by rvalue and moves members out of it, so v is left emptied. The object tree holds one
// member per key, so this road needs no duplicate check.
void read_record_value(const RecordDesc& d, void* rec, Value&& v) {
  const std::size_t n = d.fields.size();
  if (v.is_object()) {
    // The tree keeps keys in ascending byte order, so the first faulty field in that
    // order is the one reported.
    for (auto& [key, member] : v.get_ref<Value::object_t&>()) {
      const std::size_t idx = d.match_key(key);
      if (idx < n) d.fields[idx].read_value(rec, std::move(member));
    }
    return;
  }
  if (v.is_array()) {
    auto& arr = v.get_ref<Value::array_t&>();
    for (std::size_t i = 0; i < n; ++i) {
      if (i >= arr.size()) {
        if (d.fields[i].may_be_missing) continue;
        fail(invalid_length(i, d.positional_expected()));
      }
      d.fields[i].read_value(rec, std::move(arr[i]));
    }
    // Surplus length is checked only after every field has been read, so a faulty field is
    // reported before the surplus. Four elements against a three-field record fail with length 4.
    if (arr.size() > n) fail(invalid_length(arr.size(), "fewer elements in array"));
    return;
  }
  fail_value_type(v, d.expected());
}

// Absent optionals are left out rather than written as null. Because reading turns null and a
// missing key into the same absent field, writing and then reading gives back the same record.
Value write_record_value(const RecordDesc& d, const void* rec) {
  Value obj = Value::object();
  for (const auto& f : d.fields) {
    if (f.present(rec)) obj[std::string(f.key)] = f.write_value(rec);
  }
  return obj;
}

// Compact text in declared field order, with no spaces. The first flag places commas only between
// present fields, so a record with nothing present gives {}.
void write_record_text(const RecordDesc& d, const void* rec, std::string& out) {
  out.push_back('{');
  bool first = true;
  for (const auto& f : d.fields) {
    if (!f.present(rec)) continue;
    if (!first) out.push_back(',');
    first = false;
    append_json_string(out, f.key);
    out.push_back(':');
    f.write_text(rec, out);
  }
  out.push_back('}');
}

// ---- helpers --------------------------------------------------------------------------

bool read_null(TextReader& r) {
  // Compares the optional peek with 'n', which is false at end of input, so EOF falls through to
  // the caller's own check. Once 'n' is seen, parse_ident demands "ull", so "nul" fails here.
  auto p = r.parse_whitespace();
  if (p == 'n') {
    r.eat();
    r.parse_ident("ull");
    return true;
  }
  return false;
}

// Eats the opening quote so that parse_string_body starts on the first content byte.
std::string read_string(TextReader& r) {
  auto p = r.parse_whitespace();
  if (!p) r.fail_at_peek("EOF while parsing a value");
  if (*p == '"') {
    r.eat();
    return r.parse_string_body();
  }
  r.fail_invalid_type("a string");
}

void fail_value_type(const Value& found, std::string_view expected) {
  fail(invalid_type(describe_value(found), expected));
}

// ---- basic kinds ----------------------------------------------------------------------

using OptText = std::optional<std::string>;
using OptTextList = std::optional<std::vector<std::string>>;

// Null resets the field; any other token must be a JSON string.
void FieldKind<OptText>::read_text(OptText& f, TextReader& r) {
  if (read_null(r)) {
    f.reset();
    return;
  }
  f = read_string(r);
}

void FieldKind<OptText>::read_value(OptText& f, Value&& v) {
  if (v.is_null()) {
    f.reset();
  } else if (v.is_string()) {
    // Moves the string out of the tree instead of copying it; v was handed over as an rvalue.
    f = std::move(v.get_ref<std::string&>());
  } else {
    fail_value_type(v, "a string");
  }
}

void FieldKind<OptText>::write_text(const OptText& f, std::string& out) { append_json_string(out, *f); }

// A null list is absent, but a null element is rejected by read_string. So ["a", null] fails with
// "expected a string".
void FieldKind<OptTextList>::read_text(OptTextList& f, TextReader& r) {
  if (read_null(r)) {
    f.reset();
    return;
  }
  auto p = r.parse_whitespace();
  if (!p) r.fail_at_peek("EOF while parsing a value");
  if (*p != '[') r.fail_invalid_type("a sequence");
  std::vector<std::string> list;
  r.read_seq([&] {
    bool first = true;
    while (r.has_next_element(first)) list.push_back(read_string(r));
  });
  f = std::move(list);
}

void FieldKind<OptTextList>::read_value(OptTextList& f, Value&& v) {
  if (v.is_null()) {
    f.reset();
    return;
  }
  if (!v.is_array()) fail_value_type(v, "a sequence");
  std::vector<std::string> list;
  for (auto& e : v.get_ref<Value::array_t&>()) {
    // Stops at the first element that is not a string. The field is assigned only after the whole
    // loop, so it keeps its old value on failure.
    if (!e.is_string()) fail_value_type(e, "a string");
    list.push_back(std::move(e.get_ref<std::string&>()));
  }
  f = std::move(list);
}

Value FieldKind<OptTextList>::write_value(const OptTextList& f) {
  Value arr = Value::array();
  for (const auto& s : *f) arr.push_back(s);
  return arr;
}

void FieldKind<OptTextList>::write_text(const OptTextList& f, std::string& out) {
  out.push_back('[');
  bool first = true;
  for (const auto& s : *f) {
    if (!first) out.push_back(',');
    first = false;
    append_json_string(out, s);
  }
  out.push_back(']');
}

// Any JSON number, integral or not, becomes a double; "f64" is the name used in error messages.
void FieldKind<std::optional<double>>::read_text(std::optional<double>& f, TextReader& r) {
  if (read_null(r)) {
    f.reset();
    return;
  }
  f = r.read_number("f64").as_double();
}

void FieldKind<std::optional<double>>::read_value(std::optional<double>& f, Value&& v) {
  if (v.is_null()) {
    f.reset();
  } else if (v.is_number()) {
    // get<double> converts integer tree values as well, so 3 reads as 3.0.
    f = v.get<double>();
  } else {
    fail_value_type(v, "f64");
  }
}

void FieldKind<std::optional<double>>::write_text(const std::optional<double>& f, std::string& out) {
  append_float(out, *f);
}

// An unsigned value above 9223372036854775807 fails as an invalid value instead of wrapping
// negative. A number parsed as Float, such as 1.5, is an invalid type.
void FieldKind<std::optional<std::int64_t>>::read_text(std::optional<std::int64_t>& f, TextReader& r) {
  if (read_null(r)) {
    f.reset();
    return;
  }
  ParsedNumber n = r.read_number("i64");
  switch (n.kind) {
    case ParsedNumber::Unsigned:
      if (n.u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        r.fail_here(invalid_value(n.describe(), "i64"));
      f = static_cast<std::int64_t>(n.u);
      return;
    case ParsedNumber::Signed: f = n.i; return;
    case ParsedNumber::Float: r.fail_here(invalid_type(n.describe(), "i64"));
  }
}

// Same rule on the value road. An unsigned above the int64 maximum fails; floating tree values
// fall to the last branch as an invalid type.
void FieldKind<std::optional<std::int64_t>>::read_value(std::optional<std::int64_t>& f, Value&& v) {
  if (v.is_null()) {
    f.reset();
  } else if (v.is_number_unsigned()) {
    auto u = v.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      fail(invalid_value(describe_value(v), "i64"));
    f = static_cast<std::int64_t>(u);
  } else if (v.is_number_integer()) {
    f = v.get<std::int64_t>();
  } else {
    fail_value_type(v, "i64");
  }
}

// Accepts only the lowercase literals true and false. A quoted "true" or 1 is an invalid type.
void FieldKind<std::optional<bool>>::read_text(std::optional<bool>& f, TextReader& r) {
  if (read_null(r)) {
    f.reset();
    return;
  }
  auto p = r.parse_whitespace();
  if (!p) r.fail_at_peek("EOF while parsing a value");
  if (*p == 't') {
    r.eat();
    r.parse_ident("rue");
    f = true;
  } else if (*p == 'f') {
    r.eat();
    r.parse_ident("alse");
    f = false;
  } else {
    r.fail_invalid_type("a boolean");
  }
}

void FieldKind<std::optional<bool>>::read_value(std::optional<bool>& f, Value&& v) {
  if (v.is_null()) {
    f.reset();
  } else if (v.is_boolean()) {
    f = v.get<bool>();
  } else {
    fail_value_type(v, "a boolean");
  }
}

}  // namespace trelvik
