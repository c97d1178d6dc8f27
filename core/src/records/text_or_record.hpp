#pragma once
// TextOrRecord<R>: a record member that the LLM gives either as the full record or as
// one plain string. A non-empty string stands for the record with only its first field
// (a text) set; null and the empty string give absent; anything else is read as the
// record. It is always written as the record, so the string form is not kept.
//
// On the text road the member is first parsed into a generic value, within the reader's
// own nesting budget, and the record is then read from that value by the value-road
// rules on both roads alike: inside it a repeated key keeps its last value and members
// are visited in ascending key order. An error of that read carries no position of its
// own; the enclosing record's reader gives it the place where that reader stopped.
#include <optional>
#include <string>

#include "records/engine.hpp"

namespace trelvik {

template <Record R>
struct TextOrRecord : std::optional<R> {
  using std::optional<R>::optional;
  using std::optional<R>::operator=;
};

template <Record R>
struct FieldKind<TextOrRecord<R>> {
  using T = TextOrRecord<R>;
  static constexpr bool may_be_missing = true;
  static void read_text(T& f, TextReader& r) { read_value(f, r.parse_value()); }
  static void read_value(T& f, Value&& v) {
    if (v.is_null() || (v.is_string() && v.get_ref<const std::string&>().empty())) {
      f.reset();
      return;
    }
    const RecordDesc& d = R::descriptor();
    R rec;
    if (v.is_string()) {
      d.fields.front().read_value(&rec, std::move(v));
    } else {
      read_record_value(d, &rec, std::move(v));
    }
    f = std::move(rec);
  }
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f) { return write_record_value(R::descriptor(), &*f); }
  static void write_text(const T& f, std::string& out) { write_record_text(R::descriptor(), &*f, out); }
};

}  // namespace trelvik
