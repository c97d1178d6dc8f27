#pragma once
// Table-driven checks of one record type on both reading roads. A case gives the JSON
// input and what each road makes of it: the record written back as a value tree and
// printed compactly (keys in ascending order, numbers as the printer writes them), or
// the error's display text.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <string_view>

#include "json/text_reader.hpp"
#include "json/write.hpp"
#include "records/engine.hpp"

namespace trelvik::records::testing {

// The value road gives what the text road gives, less the text position.
inline constexpr std::string_view kSame = "=";
// The input is not well-formed JSON, so the value road has nothing to read.
inline constexpr std::string_view kNoValue = "-";

struct RoadCase {
  std::string_view input;
  std::string_view text;
  std::string_view value = kSame;
};

template <Record R>
std::string written(const R& rec) {
  return json::to_compact(write_record_to_value(rec));
}

template <Record R>
std::string via_text(std::string_view input) {
  auto r = record_from_text<R>(input);
  return r.ok() ? written(*r) : r.error().display();
}

template <Record R>
std::string via_value(std::string_view input) {
  auto v = json::parse_json_value(input);
  if (!v.ok()) return "unparsable: " + v.error().display();
  auto r = record_from_value<R>(std::move(*v));
  return r.ok() ? written(*r) : r.error().display();
}

inline std::string without_position(std::string_view s) {
  auto at = s.rfind(" at line ");
  return std::string(at == std::string_view::npos ? s : s.substr(0, at));
}

template <Record R>
void expect_roads(std::span<const RoadCase> cases) {
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "input: " << c.input);
    EXPECT_EQ(via_text<R>(c.input), c.text) << "text road";
    if (c.value == kNoValue) continue;
    const std::string want = c.value == kSame ? without_position(c.text) : std::string(c.value);
    EXPECT_EQ(via_value<R>(c.input), want) << "value road";
  }
}

}  // namespace trelvik::records::testing
