#pragma once
// Runs one input through both reading roads of a record and describes the outcome as
// one text: the written record as compact JSON, or the error's display text. Tables of
// cases then state the expected outcome once for the text road; the value road is
// expected to give the same, without the position suffix, unless a case says otherwise.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/engine.hpp"

namespace sections_test {

using namespace trelvik;
using namespace trelvik::records;

struct Case {
  const char* input;
  const char* text;             // outcome on the text road
  const char* value = nullptr;  // outcome on the value road, when it differs
};

inline std::string strip_position(std::string s) {
  const auto p = s.rfind(" at line ");
  return p == std::string::npos ? s : s.substr(0, p);
}

template <class R>
std::string via_text(const std::string& input) {
  auto r = record_from_text<R>(input);
  return r.ok() ? json::to_compact(write_record_to_value(r.value())) : r.error().display();
}

template <class R>
std::string via_value(const std::string& input) {
  auto v = json::parse_json_value(input);
  if (!v.ok()) return "unparsable test input: " + v.error().display();
  auto r = record_from_value<R>(std::move(v.value()));
  return r.ok() ? json::to_compact(write_record_to_value(r.value())) : r.error().display();
}

template <class R>
void check_roads(std::initializer_list<Case> cases) {
  for (const auto& c : cases) {
    EXPECT_EQ(via_text<R>(c.input), c.text) << "text road: " << c.input;
    EXPECT_EQ(via_value<R>(c.input), c.value ? std::string(c.value) : strip_position(c.text))
        << "value road: " << c.input;
  }
}

// The record read from text, written back as compact text in declared order.
template <class R>
std::string declared_order_text(const std::string& input) {
  auto r = record_from_text<R>(input);
  return r.ok() ? record_to_json_text(r.value()) : r.error().display();
}

}  // namespace sections_test
