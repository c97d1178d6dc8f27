#pragma once
// The field kind OneOrMany<R>: a list of records that is also accepted as one record.
// In memory an optional list; written as a JSON array whenever present. Absent when a
// positional array ends before it.
//
// The value is always read from a parsed JSON value, also on the text road (the text is
// first parsed into a value), so both roads accept the same inputs and give the same
// entries and error texts: inside the field a repeated key keeps its last value, keys are
// visited in ascending byte order, and too many positional elements give "invalid length
// N, expected fewer elements in array" rather than "trailing characters".
#include <optional>
#include <utility>
#include <vector>

#include "records/engine.hpp"

namespace trelvik {

template <Record R>
struct OneOrMany : std::optional<std::vector<R>> {
  using std::optional<std::vector<R>>::optional;
  using std::optional<std::vector<R>>::operator=;
};

// Null gives absent; an array gives its elements read as R in order; any other value is
// read as one R and kept as a list of one. The first entry that fails fails the field.
template <Record R>
void read_one_or_many_value(OneOrMany<R>& f, Value&& v) {
  if (v.is_null()) {
    f.reset();
  } else if (v.is_array()) {
    f = read_record_elements_value<R>(std::move(v));
  } else {
    charge_list_entries(1);
    R rec;
    read_record_value(R::descriptor(), &rec, std::move(v));
    f = std::vector<R>{std::move(rec)};
  }
}

// Presence and writing are those of a list-of-records field; only the reading differs.
template <Record R>
struct FieldKind<OneOrMany<R>> : FieldKind<std::optional<std::vector<R>>> {
  using T = OneOrMany<R>;
  static constexpr bool may_be_missing = true;
  static void read_text(T& f, TextReader& r) {
    // parse_value gives null, "expected ident" and end-of-input exactly as the text road
    // requires; an error of the value reading has no position of its own and takes the
    // one where the enclosing record's reader stands.
    read_one_or_many_value(f, r.parse_value());
  }
  static void read_value(T& f, Value&& v) { read_one_or_many_value(f, std::move(v)); }
};

}  // namespace trelvik
