#pragma once
// Table support for the tests of sections 4 to 8: one JSON text read as one record on
// both roads. Each road gives either the record written back into a value tree (compact,
// keys in ascending byte order, so the tables also pin the writer's order) or the
// reading error's display text. A case states the text-road outcome; the value road is
// expected to give the same without the position, unless the case says otherwise.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/engine.hpp"

namespace sections_4_8 {

using namespace trelvik;
using namespace trelvik::records;

template <Record R>
std::string by_text(std::string_view json) {
  auto r = record_from_text<R>(json);
  if (!r.ok()) return r.error().display();
  return json::to_compact(write_record_to_value(r.value()));
}

template <Record R>
std::string by_value(std::string_view json) {
  auto v = json::parse_json_value(json);
  if (!v.ok()) return "unparsable test input: " + v.error().display();
  auto r = record_from_value<R>(std::move(v.value()));
  if (!r.ok()) return r.error().display();
  return json::to_compact(write_record_to_value(r.value()));
}

// The record read from text and written back as compact text, in declared order.
template <Record R>
std::string declared_order(std::string_view json) {
  auto r = record_from_text<R>(json);
  if (!r.ok()) return r.error().display();
  return record_to_json_text(r.value());
}

struct Reader {
  const char* record;  // for the failure message only
  std::string (*text)(std::string_view);
  std::string (*value)(std::string_view);
};

template <Record R>
Reader reader(const char* record) {
  return Reader{record, &by_text<R>, &by_value<R>};
}

struct Case {
  Reader reader;
  std::string json;
  std::string text;                   // outcome on the text road
  std::optional<std::string> value{};  // outcome on the value road, when not the text one unpositioned
};

inline std::string without_position(const std::string& s) {
  const auto p = s.rfind(" at line ");
  return p == std::string::npos ? s : s.substr(0, p);
}

inline void check(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(c.reader.text(c.json), c.text) << c.reader.record << ", text road: " << c.json;
    const std::string value = c.value ? *c.value : without_position(c.text);
    EXPECT_EQ(c.reader.value(c.json), value) << c.reader.record << ", value road: " << c.json;
  }
}

}  // namespace sections_4_8
