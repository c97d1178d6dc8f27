#pragma once
// The record engine. Every record of the SDS model is plain data plus one descriptor:
// its name and its fields in declared order, each with a JSON key and a kind. One
// generic reader reads any record from JSON text (keyed or positional form) or from a
// parsed value, and one generic writer writes it into a value tree or compact text.
//
// A field's kind follows from its C++ type through FieldKind<T>; new kinds plug in by
// specialising FieldKind (see lenient.hpp).
//
// Declaring a record:
//   struct AdditionalInfo {
//     std::optional<std::string> item_name;
//     LenientTextList full_text;
//     static const RecordDesc& descriptor();
//   };
//   const RecordDesc& AdditionalInfo::descriptor() {
//     static const RecordDesc d{"AdditionalInfo", {
//         field<&AdditionalInfo::item_name>("ItemName"),
//         field<&AdditionalInfo::full_text>("FullText")}};
//     return d;
//   }
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/read_error.hpp"
#include "json/text_reader.hpp"
#include "json/value.hpp"
#include "base/result.hpp"
#include "records/list_entry_budget.hpp"

namespace trelvik {

struct FieldDesc {
  std::string_view key;
  // True for the kinds that are simply absent when a positional array ends before them.
  bool may_be_missing;
  void (*read_text)(void* rec, TextReader& r);
  void (*read_value)(void* rec, Value&& v);
  bool (*present)(const void* rec);
  Value (*write_value)(const void* rec);
  void (*write_text)(const void* rec, std::string& out);
};

struct RecordDesc {
  std::string name;
  std::vector<FieldDesc> fields;


  std::string expected() const { return "struct " + name; }
  // "with 1 element" for a record of one field
  std::string positional_expected() const;
  // The field's index in declared order, or the field count for an unknown key.
  std::size_t match_key(std::string_view key) const;
};

template <class R>
concept Record = requires {
  { R::descriptor() } -> std::same_as<const RecordDesc&>;
};

// ---- the generic engine (type-erased over the record's storage) ----------------------
void read_record_text(const RecordDesc& d, void* rec, TextReader& r);
void read_record_value(const RecordDesc& d, void* rec, Value&& v);
Value write_record_value(const RecordDesc& d, const void* rec);
void write_record_text(const RecordDesc& d, const void* rec, std::string& out);

// ---- helpers shared by the field kinds ------------------------------------------------
// Text road: skips white space; the literal null is eaten and gives true.
bool read_null(TextReader& r);
// Text road: a JSON string (not null), else "invalid type: ..., expected a string".
std::string read_string(TextReader& r);
// Value road: "invalid type: <found>, expected <expected>".
[[noreturn]] void fail_value_type(const Value& found, std::string_view expected);

// ---- field kinds ----------------------------------------------------------------------
template <class T>
struct FieldKind;

template <>
struct FieldKind<std::optional<std::string>> {
  using T = std::optional<std::string>;
  static constexpr bool may_be_missing = false;
  static void read_text(T& f, TextReader& r);
  static void read_value(T& f, Value&& v);
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f) { return Value(*f); }
  static void write_text(const T& f, std::string& out);
};

template <>
struct FieldKind<std::optional<std::vector<std::string>>> {
  using T = std::optional<std::vector<std::string>>;
  static constexpr bool may_be_missing = false;
  static void read_text(T& f, TextReader& r);
  static void read_value(T& f, Value&& v);
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f);
  static void write_text(const T& f, std::string& out);
};

template <>
struct FieldKind<std::optional<double>> {
  using T = std::optional<double>;
  static constexpr bool may_be_missing = false;
  static void read_text(T& f, TextReader& r);
  static void read_value(T& f, Value&& v);
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f) { return Value(*f); }
  static void write_text(const T& f, std::string& out);
};

template <>
struct FieldKind<std::optional<std::int64_t>> {
  using T = std::optional<std::int64_t>;
  static constexpr bool may_be_missing = false;
  static void read_text(T& f, TextReader& r);
  static void read_value(T& f, Value&& v);
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f) { return Value(*f); }
  static void write_text(const T& f, std::string& out) { out += std::to_string(*f); }
};

template <>
struct FieldKind<std::optional<bool>> {
  using T = std::optional<bool>;
  static constexpr bool may_be_missing = false;
  static void read_text(T& f, TextReader& r);
  static void read_value(T& f, Value&& v);
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f) { return Value(*f); }
  static void write_text(const T& f, std::string& out) { out += *f ? "true" : "false"; }
};

// A record field.
template <Record R>
struct FieldKind<std::optional<R>> {
  using T = std::optional<R>;
  static constexpr bool may_be_missing = false;
  static void read_text(T& f, TextReader& r) {
    if (read_null(r)) {
      f.reset();
      return;
    }
    R rec;
    read_record_text(R::descriptor(), &rec, r);
    f = std::move(rec);
  }
  static void read_value(T& f, Value&& v) {
    if (v.is_null()) {
      f.reset();
      return;
    }
    R rec;
    read_record_value(R::descriptor(), &rec, std::move(v));
    f = std::move(rec);
  }
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f) { return write_record_value(R::descriptor(), &*f); }
  static void write_text(const T& f, std::string& out) { write_record_text(R::descriptor(), &*f, out); }
};

// Reads the elements of a JSON array ('[' next) as records of one type.
template <Record R>
std::vector<R> read_record_elements_text(TextReader& r) {
  std::vector<R> list;
  r.read_seq([&] {
    bool first = true;
    while (r.has_next_element(first)) {
      R rec;
      read_record_text(R::descriptor(), &rec, r);
      list.push_back(std::move(rec));
    }
  });
  return list;
}

template <Record R>
std::vector<R> read_record_elements_value(Value&& v) {
  std::vector<R> list;
  auto& arr = v.get_ref<Value::array_t&>();
  // Charged before the room for the entries is taken.
  charge_list_entries(arr.size());
  list.reserve(arr.size());
  for (auto& e : arr) {
    R rec;
    read_record_value(R::descriptor(), &rec, std::move(e));
    list.push_back(std::move(rec));
  }
  return list;
}

// A list-of-records field.
template <Record R>
struct FieldKind<std::optional<std::vector<R>>> {
  using T = std::optional<std::vector<R>>;
  static constexpr bool may_be_missing = false;
  static void read_text(T& f, TextReader& r) {
    if (read_null(r)) {
      f.reset();
      return;
    }
    auto p = r.parse_whitespace();
    if (!p) r.fail_at_peek("EOF while parsing a value");
    if (*p != '[') r.fail_invalid_type("a sequence");
    f = read_record_elements_text<R>(r);
  }
  static void read_value(T& f, Value&& v) {
    if (v.is_null()) {
      f.reset();
      return;
    }
    if (!v.is_array()) fail_value_type(v, "a sequence");
    f = read_record_elements_value<R>(std::move(v));
  }
  static bool present(const T& f) { return f.has_value(); }
  static Value write_value(const T& f) {
    Value arr = Value::array();
    for (const auto& rec : *f) arr.push_back(write_record_value(R::descriptor(), &rec));
    return arr;
  }
  static void write_text(const T& f, std::string& out) {
    out.push_back('[');
    bool first = true;
    for (const auto& rec : *f) {
      if (!first) out.push_back(',');
      first = false;
      write_record_text(R::descriptor(), &rec, out);
    }
    out.push_back(']');
  }
};

// ---- declaring fields -----------------------------------------------------------------
template <auto M>
struct MemberInfo;
template <class R, class T, T R::*M>
struct MemberInfo<M> {
  using record = R;
  using type = T;
};

template <auto M>
FieldDesc field(std::string_view key) {
  using R = typename MemberInfo<M>::record;
  using K = FieldKind<typename MemberInfo<M>::type>;
  return FieldDesc{
      key,
      K::may_be_missing,
      [](void* rec, TextReader& r) { K::read_text(static_cast<R*>(rec)->*M, r); },
      [](void* rec, Value&& v) { K::read_value(static_cast<R*>(rec)->*M, std::move(v)); },
      [](const void* rec) { return K::present(static_cast<const R*>(rec)->*M); },
      [](const void* rec) { return K::write_value(static_cast<const R*>(rec)->*M); },
      [](const void* rec, std::string& out) { K::write_text(static_cast<const R*>(rec)->*M, out); },
  };
}

// ---- typed entry points ---------------------------------------------------------------
// These throw ReadFailure on the reading error; they are meant for readers composed
// inside the library. The functions further below return the error as a value.

template <Record R>
R read_record_from_text(TextReader& r) {
  R rec;
  read_record_text(R::descriptor(), &rec, r);
  return rec;
}

template <Record R>
std::optional<R> read_optional_record_from_text(TextReader& r) {
  std::optional<R> f;
  FieldKind<std::optional<R>>::read_text(f, r);
  return f;
}

template <Record R>
std::optional<std::vector<R>> read_record_list_from_text(TextReader& r) {
  std::optional<std::vector<R>> f;
  FieldKind<std::optional<std::vector<R>>>::read_text(f, r);
  return f;
}

template <Record R>
R read_record_from_value(Value&& v) {
  R rec;
  read_record_value(R::descriptor(), &rec, std::move(v));
  return rec;
}

template <Record R>
std::optional<R> read_optional_record_from_value(Value&& v) {
  std::optional<R> f;
  FieldKind<std::optional<R>>::read_value(f, std::move(v));
  return f;
}

template <Record R>
std::optional<std::vector<R>> read_optional_record_list_from_value(Value&& v) {
  std::optional<std::vector<R>> f;
  FieldKind<std::optional<std::vector<R>>>::read_value(f, std::move(v));
  return f;
}

template <Record R>
Value write_record_to_value(const R& rec) {
  return write_record_value(R::descriptor(), &rec);
}

template <Record R>
void write_record_to_text(const R& rec, std::string& out) {
  write_record_text(R::descriptor(), &rec, out);
}

template <Record R>
std::string record_to_json_text(const R& rec) {
  std::string out;
  write_record_text(R::descriptor(), &rec, out);
  return out;
}

// A whole text read as one record: only white space may follow it.
template <Record R>
Result<R, ReadError> record_from_text(std::string_view text) {
  TextReader r(text);
  try {
    R rec = read_record_from_text<R>(r);
    r.end_document();
    return rec;
  } catch (ReadFailure& f) {
    return Err{std::move(f.error)};
  }
}

// A record read from a parsed value (the value is used up).
template <Record R>
Result<R, ReadError> record_from_value(Value v) {
  try {
    return read_record_from_value<R>(std::move(v));
  } catch (ReadFailure& f) {
    return Err{std::move(f.error)};
  }
}

}  // namespace trelvik
