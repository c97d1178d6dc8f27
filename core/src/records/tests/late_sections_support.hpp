#pragma once
// Table support for the tests of sections 12 to 16: one JSON text read as one record on
// both roads, each road giving either the record written back into a value tree
// (compact, keys in byte order) or the reading error's display text.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/engine.hpp"

namespace late_sections {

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

struct Reader {
  const char* record;
  std::string (*text)(std::string_view);
  std::string (*value)(std::string_view);
};

template <Record R>
Reader reader(const char* record) {
  return Reader{record, &by_text<R>, &by_value<R>};
}

struct Case {
  Reader reader;
  const char* json;
  // The outcome on the text road: the written record, or the error with its position.
  const char* text;
  // The outcome on the value road; nullptr when it is the text road's without position.
  const char* value = nullptr;
};

inline std::string without_position(const std::string& s) {
  static const std::regex suffix(" at line [0-9]+ column [0-9]+$");
  return std::regex_replace(s, suffix, "");
}

inline void check(const std::vector<Case>& cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.reader.record) + " <- " + c.json);
    EXPECT_EQ(c.reader.text(c.json), c.text) << "text road";
    const std::string value = c.value ? c.value : without_position(c.text);
    EXPECT_EQ(c.reader.value(c.json), value) << "value road";
  }
}

}  // namespace late_sections
