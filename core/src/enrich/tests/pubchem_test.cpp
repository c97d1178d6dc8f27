// The PubChem enrichment against a fake PubChem process on loopback.
#include "enrich/pubchem.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "testing/fake_pubchem.hpp"

namespace trelvik {
namespace {

// The CAS registry number test (form NNNNNNN-NN-N and check digit), as the caller supplies it.
bool cas_ok(std::string_view cas) {
  const auto d1 = cas.find('-');
  const auto d2 = cas.rfind('-');
  if (d1 == std::string_view::npos || d1 == d2 || d1 < 2 || d1 > 7 || d2 != d1 + 3 || cas.size() != d2 + 2)
    return false;
  int sum = 0, weight = 1;
  for (std::size_t i = d2; i-- > 0;) {
    if (i == d1) continue;
    if (cas[i] < '0' || cas[i] > '9') return false;
    sum += (cas[i] - '0') * weight++;
  }
  return cas.back() >= '0' && cas.back() <= '9' && sum % 10 == cas.back() - '0';
}

SdsRoot sheet_of(const std::string& json) {
  auto r = parse_sds_root(json);
  EXPECT_TRUE(r.ok());
  return r.ok() ? std::move(r).value() : SdsRoot{};
}

std::string entry(const std::string& names_json, const std::string& cas_json) {
  return R"({"SubstanceIdentifiers": {)" + (names_json.empty() ? "" : R"("SubstanceNames": )" + names_json + ", ") +
         R"("SubstanceIdentity": {"CASno": {"FullText": )" + cas_json + "}}}}";
}

struct Outcome {
  std::vector<CasWarning> warnings;
  std::vector<std::pair<std::string, std::string>> errors;
  std::vector<Value> requests;
};

Outcome enrich(const testing::FakePubChem& fake, const SdsRoot& sheet) {
  Outcome run;
  PubChemSettings settings;
  settings.origin = fake.origin();
  settings.is_valid_cas = cas_ok;
  settings.on_lookup_error = [&](std::string_view cas, std::string_view text) {
    run.errors.emplace_back(cas, text);
  };
  auto r = enrich_with_pubchem(sheet, settings);
  EXPECT_TRUE(r.ok());
  if (r.ok()) run.warnings = std::move(r).value();
  run.requests = fake.requests();
  return run;
}

TEST(NamesSimilar, Table) {
  struct Row {
    const char* a;
    const char* b;
    bool similar;
  } rows[] = {
      {"Ethanol", "  ETHANOL ", true},
      {"propan-2-ol", "Propan-2-ol\xE3\x80\x80", true},
      {"sodium hydroxide", "sodium hydroxide solid pellets", true},  // 2 of 4
      {"sodium hydroxide", "sodium chloride", false},                // 1 of 3
      {"", "ethanol", false},
      {"ethanol", " \t ", false},
      {"ÄTHANOL", "äthanol", true},
  };
  for (const Row& r : rows) EXPECT_EQ(names_similar(r.a, r.b), r.similar) << r.a << " / " << r.b;
}

TEST(PubChemOrigin, Table) {
  struct Row {
    const char* value;
    const char* origin;  // nullptr: refused
  } rows[] = {
      {"https://pubchem.example.org", "https://pubchem.example.org"},
      {"https://pubchem.example.org/", "https://pubchem.example.org"},
      {"https://pubchem.example.org:8443", "https://pubchem.example.org:8443"},
      {"http://127.0.0.1:5000", "http://127.0.0.1:5000"},
      {"http://localhost:5000/", "http://localhost:5000"},
      {"http://[::1]:5000", "http://[::1]:5000"},
      {"http://pubchem.example.org", nullptr},
      {"http://10.0.0.1:5000", nullptr},
      {"ftp://127.0.0.1", nullptr},
      {"https://pubchem.example.org/rest", nullptr},
      {"https://user@pubchem.example.org", nullptr},
      {"https://pubchem.example.org/?q=1", nullptr},
      {"pubchem.example.org", nullptr},
  };
  for (const Row& r : rows) {
    auto o = parse_pubchem_origin(r.value);
    if (r.origin) {
      ASSERT_TRUE(o.ok()) << r.value << ": " << o.error();
      EXPECT_EQ(o.value(), r.origin);
    } else {
      ASSERT_FALSE(o.ok()) << r.value;
      EXPECT_EQ(o.error().rfind("TRELVIK_PUBCHEM_BASE_URL: ", 0), 0u) << o.error();
    }
  }
}

TEST(PubChemEnrichment, NoCompositionMeansNoRequest) {
  testing::FakePubChem fake("{}");
  for (const char* t : {"{}", R"({"Composition": {}})",
                        R"({"Composition": {"CompositionAndConcentration": [{}]}})"}) {
    Outcome run = enrich(fake, sheet_of(t));
    EXPECT_TRUE(run.warnings.empty());
    EXPECT_TRUE(run.errors.empty());
  }
  EXPECT_TRUE(fake.requests().empty());
}

TEST(PubChemEnrichment, WarningsFailuresAndPacing) {
  testing::FakePubChem fake(R"({
      "64-17-5": [{"status": 200, "iupac": "ethanol"}],
      "50-00-0": [{"status": 200, "iupac": "formaldehyde"}],
      "67-64-1": [{"status": 429}, {"status": 404}],
      "67-56-1": [{"status": 429}, {"status": 429}],
      "7647-01-0": [{"status": 503}],
      "1310-73-2": [{"status": 200, "body": "not json"}],
      "7664-93-9": [{"status": 200, "body": "{\"PropertyTable\": {\"Properties\": []}}"}],
      "7440-44-0": [{"status": 200, "iupac": "carbon"}],
      "7782-44-7": [{"status": 200, "iupac": "molecular oxygen"}]})");
  const std::string sheet = R"({"Composition": {"CompositionAndConcentration": [)" +
      entry(R"({"IupacName": "Ethanol", "GenericName": "alcohol"})", R"(["64-17-5", "7732-18-5"])") + "," +
      entry(R"({"CasInventoryName": "Methanal solution aqueous"})", R"(["50-00-0"])") + "," +
      entry(R"({"GenericName": "acetone"})", R"(["67-64-1", "50-00-1", "67-56-1"])") + "," +
      entry("", R"(["7647-01-0", "1310-73-2", "7664-93-9", "7440-44-0"])") + "," +
      entry(R"({"IupacName": " "})", R"(["7782-44-7"])") + "]}}";
  Outcome run = enrich(fake, sheet_of(sheet));

  EXPECT_EQ(run.warnings, (std::vector<CasWarning>{
                              CasWarning::not_found("7732-18-5"),
                              CasWarning::name_mismatch("50-00-0", "formaldehyde", "Methanal solution aqueous"),
                              CasWarning::not_found("67-64-1"),
                              CasWarning::name_mismatch("7782-44-7", "molecular oxygen", " ")}));
  ASSERT_EQ(run.errors.size(), 4u);
  EXPECT_EQ(run.errors[0], std::make_pair(std::string("50-00-1"),
                                          std::string("Extraction failed: Invalid CAS number: \"50-00-1\"")));
  EXPECT_EQ(run.errors[1].second, "Extraction failed: PubChem returned HTTP 429 Too Many Requests");
  EXPECT_EQ(run.errors[2].second, "Extraction failed: PubChem returned HTTP 503 Service Unavailable");
  EXPECT_EQ(run.errors[3].second.rfind("Extraction failed: PubChem JSON parse failed: ", 0), 0u);

  // The invalid CAS text is never sent; the others go one at a time, in order.
  std::vector<std::string> sent;
  for (const Value& r : run.requests) sent.push_back(r["cas"]);
  EXPECT_EQ(sent, (std::vector<std::string>{"64-17-5", "7732-18-5", "50-00-0", "67-64-1", "67-64-1",
                                            "67-56-1", "67-56-1", "7647-01-0", "1310-73-2",
                                            "7664-93-9", "7440-44-0", "7782-44-7"}));
  EXPECT_EQ(run.requests[0]["path"],
            "/rest/pug/compound/name/64-17-5/property/IUPACName,MolecularFormula,CID/JSON");
  // Pacing: a pause after every CAS text (the invalid one included), one second before
  // the repeat of a request answered 429.
  auto at = [&](std::size_t i) { return run.requests[i]["time"].get<double>(); };
  for (std::size_t i = 1; i < run.requests.size(); ++i) {
    const bool repeat = sent[i] == sent[i - 1];
    EXPECT_GE(at(i) - at(i - 1), repeat ? 0.99 : 0.249) << i;
  }
  EXPECT_GE(at(5) - at(4), 0.49);  // two pauses: across the invalid 50-00-1
}

TEST(PubChemEnrichment, WarningJsonForms) {
  EXPECT_EQ(cas_warnings_to_value({CasWarning::not_found("7732-18-5"),
                                   CasWarning::name_mismatch("50-00-0", "formaldehyde", "methanal")}),
            Value::parse(R"([{"NotFound": {"cas": "7732-18-5"}},
                {"NameMismatch": {"cas": "50-00-0", "pubchem_name": "formaldehyde", "sds_name": "methanal"}}])"));
  EXPECT_EQ(status_with_reason(503), "503 Service Unavailable");
  EXPECT_EQ(status_with_reason(599), "599 <unknown status code>");
}

}  // namespace
}  // namespace trelvik
