// Merging two partial sheets member by member, and the member list behind it.
#include <gtest/gtest.h>

#include <string>

#include "json/write.hpp"
#include "llm/merge.hpp"

namespace {

using namespace trelvik;

// Parses a sheet for a case. On a parse failure it records a test failure that names the JSON,
// then returns an empty SdsRoot so the remaining cases still run.
SdsRoot sheet(std::string_view json) {
  auto r = parse_sds_root(json);
  EXPECT_TRUE(r.ok()) << json;
  return r.ok() ? std::move(r.value()) : SdsRoot{};
}

// Compact serialisation, so whole sheets can be compared as single strings.
std::string text(const SdsRoot& s) { return to_compact(write_sds_root(s)); }

// The cases show that a member present in the first sheet wins even when it is empty ({} or []).
// The second sheet only fills members the first lacks. For example, Identification {} merged with
// a named Identification stays {}.
TEST(MergeDatasheets, Table) {
  struct Case {
    std::string first, second, out;
  } cases[] = {
      {R"({"Datasheet":{"IssueDate":"a"}})", R"({"OtherInformation":{"Desclaimer":"d"}})",
       R"({"Datasheet":{"IssueDate":"a"},"OtherInformation":{"Desclaimer":"d"}})"},
      {R"({"Identification":{}})", R"({"Identification":{"TradeProductIdentity":{"TradeNameEN":"B"}}})",
       R"({"Identification":{}})"},
      {R"({"ToxicologicalInformation":[]})", R"({"ToxicologicalInformation":[{},{},{}]})",
       R"({"ToxicologicalInformation":[]})"},
      {R"({"Composition":{}})", R"({"Composition":{"CompositionType":"mixture"}})", R"({"Composition":{}})"},
      {R"({})", R"({})", R"({})"},
      {R"({})", R"({"Datasheet":{"IssueDate":"x"},"EcologicalInformation":[{}]})",
       R"({"Datasheet":{"IssueDate":"x"},"EcologicalInformation":[{}]})"},
      {R"({"Datasheet":{"IssueDate":"x"},"EcologicalInformation":[{}]})", R"({})",
       R"({"Datasheet":{"IssueDate":"x"},"EcologicalInformation":[{}]})"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(text(merge_datasheets(sheet(c.first), sheet(c.second))), c.out) << c.first << " + " << c.second;
  }
}

// Entry i of the member list is the member that the sheet writes under SDS_ROOT_KEYS[i].
TEST(SdsRootMembers, FollowTheKeys) {
  // Builds one sheet per key holding only that member. The two list sections must be given []
  // because an object would not be read as that list.
  for (std::size_t i = 0; i < SDS_ROOT_MEMBER_COUNT; ++i) {
    const std::string key(SDS_ROOT_KEYS[i]);
    const bool list = key == "ToxicologicalInformation" || key == "EcologicalInformation";
    const SdsRoot s = sheet("{\"" + key + "\":" + (list ? "[]" : "{}") + "}");
    // Each member pointer is visited with its index j, and exactly member i may be set.
    for_each_sds_root_member([&](std::size_t j, auto member) {
      EXPECT_EQ((s.*member).has_value(), i == j) << key << " member " << j;
    });
    EXPECT_TRUE(sds_root_has_member(s, key));
    EXPECT_FALSE(sds_root_has_member(SdsRoot{}, key));
  }
  // The lookup is tried with a lower-case key on an empty sheet.
  EXPECT_FALSE(sds_root_has_member(SdsRoot{}, "identification"));
}

}  // namespace
