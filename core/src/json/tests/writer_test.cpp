// Printing (indented and compact), the float layout and the pruning of empty values.
#include <gtest/gtest.h>

#include "json/number_format.hpp"
#include "json/text_reader.hpp"
#include "json/write.hpp"

using namespace trelvik;

TEST(JsonNumberFormat, FloatLayout) {
  struct Case {
    double v;
    const char* text;
  };
  // The cases sit on both edges of the plain range: 1e15 and 0.00001 are plain, while 1e16 and
  // 0.000001 switch to exponent form. Whole values keep ".0", and negative zero keeps its sign.
  const Case cases[] = {
      {100.0, "100.0"},   {58.08, "58.08"},       {1e16, "1e+16"},  {1e15, "1000000000000000.0"},
      {0.00001, "0.00001"}, {0.000001, "1e-6"},   {1.5e-7, "1.5e-7"}, {-0.0, "-0.0"},
      {25.0, "25.0"},     {1.2345678e20, "1.2345678e+20"}, {0.5, "0.5"}, {-3.25, "-3.25"},
  };
  for (const auto& c : cases) EXPECT_EQ(format_float(c.v), c.text) << c.v;
}

TEST(JsonPrinter, IndentedLayout) {
  Value v = Value::object();
  v["b"] = Value::array({1u, -2, 1.5, "t\tab 日本語", nullptr, true});
  v["a"] = Value::object();
  v["c"] = Value::array();
  v["d"] = Value::object({{"x", 100.0}});
  // Keys come out as a, b, c, d even though "b" was inserted first. Empty containers print as {}
  // or [] on one line, and nested ones add two spaces per level.
  EXPECT_EQ(print_pretty(v),
            "{\n"
            "  \"a\": {},\n"
            "  \"b\": [\n"
            "    1,\n"
            "    -2,\n"
            "    1.5,\n"
            "    \"t\\tab 日本語\",\n"
            "    null,\n"
            "    true\n"
            "  ],\n"
            "  \"c\": [],\n"
            "  \"d\": {\n"
            "    \"x\": 100.0\n"
            "  }\n"
            "}");
  EXPECT_EQ(to_compact(v), "{\"a\":{},\"b\":[1,-2,1.5,\"t\\tab 日本語\",null,true],\"c\":[],\"d\":{\"x\":100.0}}");
}

TEST(JsonPrinter, StringEscapes) {
  std::string out;
  // The explicit length of 14 covers every byte, with é counted as two.
  append_json_string(out, std::string("\"\\/\b\f\n\r\t\x01\x1f\x7f é", 14));
  EXPECT_EQ(out, "\"\\\"\\\\/\\b\\f\\n\\r\\t\\u0001\\u001f\x7f é\"");
}

TEST(JsonPrune, DropsEmptyValuesBottomUp) {
  auto parse = [](const char* t) { return std::move(parse_json_value(t).value()); };
  struct Case {
    const char* in;
    const char* out;
  };
  // Empty strings, blank strings (the ideographic space included), null, [] and {} are dropped. 0,
  // false and "0" are kept. A container that becomes empty after pruning is dropped too, while a
  // root value stays as it is.
  const Case cases[] = {
      {R"({"a":"","b":"  ","c":null,"d":[],"e":{},"f":0,"g":false})", R"({"f":0,"g":false})"},
      {R"({"x":{"y":" "}})", "{}"},
      {R"(["","x",null,[],{"k":""}])", R"(["x"])"},
      {"{\"a\":\"\xE3\x80\x80\",\"b\":\"0\"}", R"({"b":"0"})"},
      {"null", "null"},
      {R"("  ")", R"("  ")"},
      {R"({"k":[{"a":[{}]}],"m":" x "})", R"({"m":" x "})"},
  };
  for (const auto& c : cases) EXPECT_EQ(to_compact(prune_empty_values(parse(c.in))), c.out) << c.in;
  EXPECT_EQ(print_pretty(prune_empty_values(parse(R"({"a":"","f":0,"g":false})"))),
            "{\n  \"f\": 0,\n  \"g\": false\n}");
}
