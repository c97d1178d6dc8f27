#pragma once
// Running record cases on both reading roads: the text road reads a JSON text straight
// into a record, the value road parses it into a value tree first and reads the record
// from that. Each road's outcome is one text: the record written back into a value tree
// and printed compactly (keys in ascending byte order, so the tables also pin the
// writer's order), or the reading error's display text.
//
// A case states the input and the text road's outcome; the value road is expected to
// give the same without the position suffix, unless the case says otherwise.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/engine.hpp"
#include "records/root.hpp"

namespace record_roads {

using namespace trelvik;

// The record read from text and written back, or the error.
template <Record R>
std::string via_text(std::string_view input) {
  auto r = record_from_text<R>(input);
  return r.ok() ? to_compact(write_record_to_value(r.value())) : r.error().display();
}

// The record read from the parsed value tree and written back, or the error.
template <Record R>
std::string via_value(std::string_view input) {
  auto v = parse_json_value(input);
  if (!v.ok()) return "unparsable test input: " + v.error().display();
  auto r = record_from_value<R>(std::move(v.value()));
  return r.ok() ? to_compact(write_record_to_value(r.value())) : r.error().display();
}

// The record read from text and written back as compact text, in declared order.
template <Record R>
std::string declared_order(std::string_view input) {
  auto r = record_from_text<R>(input);
  return r.ok() ? record_to_json_text(r.value()) : r.error().display();
}

// A whole sheet read from text and written back, or the error.
inline std::string sheet_via_text(std::string_view input) {
  auto r = parse_sds_root(input);
  return r.ok() ? to_compact(write_sds_root(r.value())) : r.error().display();
}

// A JSON array of n nulls: the positional form with every element absent.
inline std::string nulls(int n) {
  std::string s = "[";
  for (int i = 0; i < n; ++i) s += i ? ",null" : "null";
  return s + "]";
}

// An error text less its " at line L column C" suffix, if it has one.
inline std::string without_position(std::string_view s) {
  const auto at = s.rfind(" at line ");
  return std::string(at == std::string_view::npos ? s : s.substr(0, at));
}

// One record type's two roads, for tables that mix records.
struct Reader {
  std::string name;  // for the failure message only
  std::string (*text)(std::string_view);
  std::string (*value)(std::string_view);
};

template <Record R>
Reader reader(std::string name) {
  return Reader{std::move(name), &via_text<R>, &via_value<R>};
}

// In place of a case's value road outcome: the input is not well-formed JSON, so the
// value road has nothing to read and is not run.
inline constexpr const char* NO_VALUE = "-";

// A case of a table over one record type.
struct RoadCase {
  std::string input;
  std::string text;                    // outcome on the text road
  std::optional<std::string> value{};  // outcome on the value road, when not the text one unpositioned
};

// A case of a table over several record types.
struct ReaderCase {
  Reader reader;
  std::string input;
  std::string text;
  std::optional<std::string> value{};
};

inline void check_road_case(const Reader& reader, const std::string& input, const std::string& text,
                            const std::optional<std::string>& value) {
  SCOPED_TRACE(reader.name + " <- " + input);
  EXPECT_EQ(reader.text(input), text) << "text road";
  if (value == NO_VALUE) return;
  EXPECT_EQ(reader.value(input), value ? *value : without_position(text)) << "value road";
}

template <Record R>
void check_roads(const std::vector<RoadCase>& cases) {
  const Reader r = reader<R>(R::descriptor().name);
  for (const auto& c : cases) check_road_case(r, c.input, c.text, c.value);
}

inline void check_roads(const std::vector<ReaderCase>& cases) {
  for (const auto& c : cases) check_road_case(c.reader, c.input, c.text, c.value);
}

}  // namespace record_roads
