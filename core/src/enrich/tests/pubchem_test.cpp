// The PubChem enrichment against a fake PubChem process on loopback.
#include "enrich/pubchem.hpp"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "testing/fake_pubchem.hpp"

namespace trelvik {

// Google Test finds this PrintTo by argument-dependent lookup in CasWarning's namespace. A failed
// comparison of warnings therefore prints each one in its tagged JSON form rather than as raw
// bytes.
void PrintTo(const CasWarning& w, std::ostream* os) {
  *os << cas_warning_to_value(w).dump();
}

namespace {

// The CAS registry number test (form NNNNNNN-NN-N and check digit), as the caller supplies it.
bool cas_ok(std::string_view cas) {
  const auto d1 = cas.find('-');
  const auto d2 = cas.rfind('-');
  // Allows 2 to 7 digits before the first dash, exactly two between the dashes and one check digit
  // after the last. Anything else, including a text with only one dash, is refused before any
  // digit is read.
  if (d1 == std::string_view::npos || d1 == d2 || d1 < 2 || d1 > 7 || d2 != d1 + 3 || cas.size() != d2 + 2)
    return false;
  // Weights count up from 1, starting at the digit just left of the second dash, and the first
  // dash is skipped. For 64-17-5 the sum is 7·1 + 1·2 + 4·3 + 6·4 = 45, and 45 % 10 = 5 matches
  // the check digit.
  int sum = 0, weight = 1;
  for (std::size_t i = d2; i-- > 0;) {
    if (i == d1) continue;
    if (cas[i] < '0' || cas[i] > '9') return false;
    sum += (cas[i] - '0') * weight++;
  }
  // The loop never reads the check digit, so it is tested for being a digit here.
  return cas.back() >= '0' && cas.back() <= '9' && sum % 10 == cas.back() - '0';
}

// A parse failure is recorded as a test failure, and an empty sheet is returned so the test can go
// on to its other checks.
SdsRoot sheet_of(const std::string& json) {
  auto r = parse_sds_root(json);
  EXPECT_TRUE(r.ok());
  return r.ok() ? std::move(r).value() : SdsRoot{};
}

// names_json is a SubstanceNames object, or empty to leave names out. cas_json is the JSON array
// of CAS texts given to FullText, for example ["64-17-5"].
std::string entry(const std::string& names_json, const std::string& cas_json) {
  return R"({"SubstanceIdentifiers": {)" + (names_json.empty() ? "" : R"("SubstanceNames": )" + names_json + ", ") +
         R"("SubstanceIdentity": {"CASno": {"FullText": )" + cas_json + "}}}}";
}

// Holds the results of one run: the returned warnings, each (CAS text, message) pair given to
// on_lookup_error, and the requests the fake recorded.
struct Outcome {
  std::vector<CasWarning> warnings;
  std::vector<std::pair<std::string, std::string>> errors;
  // Only the overload that takes a fake fills this. The tests read each record by its "cas",
  // "path" and "time" keys.
  std::vector<Value> requests;
};

// The CAS number with the given digits before its check digit ("6417" gives "64-17-5").
std::string cas_with_check_digit(const std::string& digits) {
  // Digits are read from the right with weights 1, 2, 3, and so on: 7 + 2 + 12 + 24 = 45 gives
  // check digit 5. The last two digits become the middle group.
  int sum = 0;
  for (std::size_t i = 0; i < digits.size(); ++i)
    sum += (digits[digits.size() - 1 - i] - '0') * static_cast<int>(i + 1);
  return digits.substr(0, digits.size() - 2) + "-" + digits.substr(digits.size() - 2) + "-" + std::to_string(sum % 10);
}

// A loopback port on which nothing listens (bound, then released).
int closed_loopback_port() {
  // Binding to port 0, with sin_port left at zero, lets the system pick a free loopback port.
  // getsockname reads that port back, and the socket is closed without ever listening.
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t len = sizeof addr;
  ::bind(fd, reinterpret_cast<sockaddr*>(&addr), len);
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
  ::close(fd);
  return ntohs(addr.sin_port);
}

// Sets (or, with nullopt, removes) environment variables for its lifetime.
class ScopedEnv {
 public:
  // The earlier value is saved once per name, since map keys are distinct. The destructor puts it
  // back, or removes the variable again if it was unset.
  explicit ScopedEnv(std::map<std::string, std::optional<std::string>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name.c_str());
      saved_.emplace(name, old ? std::optional<std::string>(old) : std::nullopt);
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }
  // Copying is refused so that only one object restores the saved values.
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) ::setenv(name.c_str(), value->c_str(), 1);
      else ::unsetenv(name.c_str());
    }
  }

 private:
  std::map<std::string, std::optional<std::string>> saved_;
};

// The callback captures run by reference. The settings are local to this call and
// enrich_with_pubchem blocks, so no callback arrives after run is returned.
Outcome enrich(const std::string& origin, const SdsRoot& sheet,
               std::chrono::milliseconds pause = PUBCHEM_PAUSE) {
  Outcome run;
  PubChemSettings settings;
  settings.origin = origin;
  settings.pause = pause;
  settings.is_valid_cas = cas_ok;
  settings.on_lookup_error = [&](std::string_view cas, std::string_view text) {
    run.errors.emplace_back(cas, text);
  };
  // A failed call is recorded by EXPECT_TRUE and leaves warnings empty.
  auto r = enrich_with_pubchem(sheet, settings);
  EXPECT_TRUE(r.ok());
  if (r.ok()) run.warnings = std::move(r).value();
  return run;
}

Outcome enrich(const testing::FakePubChem& fake, const SdsRoot& sheet,
               std::chrono::milliseconds pause = PUBCHEM_PAUSE) {
  // requests() holds every request the fake has received so far, including those from earlier runs
  // on the same fake.
  Outcome run = enrich(fake.origin(), sheet, pause);
  run.requests = fake.requests();
  return run;
}

// A sheet of one composition entry per (substance name, CAS text).
SdsRoot composition_of(const std::vector<std::pair<std::string, std::string>>& substances) {
  // An empty name leaves SubstanceNames out, so the entry has no substance name. A non-empty name
  // becomes the IupacName.
  Value entries = Value::array();
  for (const auto& [name, cas] : substances) {
    Value ids = {{"SubstanceIdentity", {{"CASno", {{"FullText", Value::array({cas})}}}}}};
    if (!name.empty()) ids["SubstanceNames"] = {{"IupacName", name}};
    entries.push_back({{"SubstanceIdentifiers", ids}});
  }
  return sheet_of(Value({{"Composition", {{"CompositionAndConcentration", entries}}}}).dump());
}

// The two hydroxide rows share 2 of 4 and 1 of 3 distinct words, so they fall on either side of
// the 0.5 bound. The Ä row shows that lower-casing reaches beyond ASCII.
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
      // A refused value must give an error text that starts with the variable's name and ": ", so
      // the message names where the value came from.
      EXPECT_EQ(o.error().rfind("TRELVIK_PUBCHEM_BASE_URL: ", 0), 0u) << o.error();
    }
  }
}

// The fake knows no CAS number. A sheet with no composition, one with an empty composition and one
// whose entry has no identifiers must all send nothing; this is checked once after all three runs.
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
  // Each CAS number maps to replies given in turn. 67-64-1 gets a 429, then a 404 on its one
  // repeat; 67-56-1 gets a 429 both times. A number missing from the script, such as 7732-18-5, is
  // answered as not found.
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
  // The first entry's IupacName wins over its GenericName. 50-00-1 fails its check digit (5·4 = 20
  // gives 0, not 1), so it is never sent. The fourth entry has no name, so its found numbers are
  // not compared, and the fifth entry's name is white space only.
  const std::string sheet = R"({"Composition": {"CompositionAndConcentration": [)" +
      entry(R"({"IupacName": "Ethanol", "GenericName": "alcohol"})", R"(["64-17-5", "7732-18-5"])") + "," +
      entry(R"({"CasInventoryName": "Methanal solution aqueous"})", R"(["50-00-0"])") + "," +
      entry(R"({"GenericName": "acetone"})", R"(["67-64-1", "50-00-1", "67-56-1"])") + "," +
      entry("", R"(["7647-01-0", "1310-73-2", "7664-93-9", "7440-44-0"])") + "," +
      entry(R"({"IupacName": " "})", R"(["7782-44-7"])") + "]}}";
  Outcome run = enrich(fake, sheet_of(sheet));

  // Every lookup that failed after it was sent is reported; the invalid 50-00-1 is not
  // (the validator speaks of it); a name of white space only is compared with nothing.
  ASSERT_EQ(run.warnings.size(), 6u);
  // Warnings follow sheet order. 67-64-1 ends as NotFound because its repeat after the 429 was
  // answered 404. 7664-93-9, with an empty property list, and 7440-44-0, found for a nameless
  // entry, give no warning.
  EXPECT_EQ(std::vector<CasWarning>(run.warnings.begin(), run.warnings.begin() + 5),
            (std::vector<CasWarning>{
                CasWarning::not_found("7732-18-5"),
                CasWarning::name_mismatch("50-00-0", "formaldehyde", "Methanal solution aqueous"),
                CasWarning::not_found("67-64-1"),
                CasWarning::lookup_failed("67-56-1", "PubChem returned HTTP 429 Too Many Requests"),
                CasWarning::lookup_failed("7647-01-0", "PubChem returned HTTP 503 Service Unavailable")}));
  EXPECT_EQ(run.warnings[5].kind, CasWarning::Kind::LookupFailed);
  EXPECT_EQ(run.warnings[5].cas, "1310-73-2");
  // The parser's own message follows the prefix, so only the prefix is checked.
  EXPECT_EQ(run.warnings[5].reason.rfind("PubChem JSON parse failed: ", 0), 0u) << run.warnings[5].reason;
  // There are four callback calls: one for the invalid CAS text and one for each LookupFailed.
  // NotFound and NameMismatch are warnings only.
  ASSERT_EQ(run.errors.size(), 4u);
  EXPECT_EQ(run.errors[0], std::make_pair(std::string("50-00-1"),
                                          std::string("Extraction failed: Invalid CAS number: \"50-00-1\"")));
  EXPECT_EQ(run.errors[1].second, "Extraction failed: PubChem returned HTTP 429 Too Many Requests");
  EXPECT_EQ(run.errors[2].second, "Extraction failed: PubChem returned HTTP 503 Service Unavailable");
  EXPECT_EQ(run.errors[3].second.rfind("Extraction failed: PubChem JSON parse failed: ", 0), 0u);

  // The invalid CAS text is never sent; the others go one at a time, in order.
  std::vector<std::string> sent;
  for (const Value& r : run.requests) sent.push_back(r["cas"]);
  // There are twelve requests. 67-64-1 and 67-56-1 each appear twice, once for the repeat after a
  // 429, and 50-00-1 is absent.
  EXPECT_EQ(sent, (std::vector<std::string>{"64-17-5", "7732-18-5", "50-00-0", "67-64-1", "67-64-1",
                                            "67-56-1", "67-56-1", "7647-01-0", "1310-73-2",
                                            "7664-93-9", "7440-44-0", "7782-44-7"}));
  EXPECT_EQ(run.requests[0]["path"],
            "/rest/pug/compound/name/64-17-5/property/IUPACName,Title,MolecularFormula,CID/JSON");
  // Pacing: a pause after every CAS text (the invalid one included), one second before
  // the repeat of a request answered 429.
  auto at = [&](std::size_t i) { return run.requests[i]["time"].get<double>(); };
  // Two adjacent equal CAS texts can only be a 429 repeat here, because no number appears in two
  // entries of this sheet. Each bound sits just under 1 s or 250 ms.
  for (std::size_t i = 1; i < run.requests.size(); ++i) {
    const bool repeat = sent[i] == sent[i - 1];
    EXPECT_GE(at(i) - at(i - 1), repeat ? 0.99 : 0.249) << i;
  }
  // Request 4 is the repeat for 67-64-1 and request 5 is 67-56-1. The pause after the repeat and
  // the pause after the invalid text add up to at least two 250 ms pauses.
  EXPECT_GE(at(5) - at(4), 0.49);  // two pauses: across the invalid 50-00-1
}

// The sheet's name against PubChem's IUPAC name and title, as real sheets name substances.
TEST(PubChemEnrichment, NamesComparedWithTitleAndIupacName) {
  // Each row runs as its own sheet with no pause, so every row sends its own request. Each reply
  // carries both an IUPAC name and a title.
  testing::FakePubChem fake(R"({
      "1314-13-2": [{"status": 200, "iupac": "oxozinc", "title": "Zinc Oxide"}],
      "67-63-0": [{"status": 200, "iupac": "propan-2-ol", "title": "Isopropyl Alcohol"}],
      "64-17-5": [{"status": 200, "iupac": "ethanol", "title": "Ethanol"}],
      "7664-93-9": [{"status": 200, "iupac": "sulfuric acid", "title": "Sulfuric Acid"}]})");
  // A name passes when it is similar to either PubChem name. The warning carries the IUPAC name,
  // for example "ethanol" rather than the title "Ethanol".
  const struct {
    const char* name;
    const char* cas;
    std::optional<CasWarning> warning;
  } rows[] = {
      {"Zinc oxide", "1314-13-2", std::nullopt},              // the title, not the IUPAC name
      {"Isopropyl alcohol", "67-63-0", std::nullopt},         // the title
      {"propan-2-ol", "67-63-0", std::nullopt},               // the IUPAC name
      {"酸化亜鉛", "1314-13-2", std::nullopt},                // Japanese: not compared
      {"エタノール", "64-17-5", std::nullopt},
      {"氧化锌", "1314-13-2", std::nullopt},                  // Chinese: not compared
      {"Acetone", "64-17-5", CasWarning::name_mismatch("64-17-5", "ethanol", "Acetone")},  // a wrong substance
      {"Sodium hydroxide", "7664-93-9",
       CasWarning::name_mismatch("7664-93-9", "sulfuric acid", "Sodium hydroxide")},
  };
  for (const auto& row : rows) {
    Outcome run = enrich(fake, composition_of({{row.name, row.cas}}), std::chrono::milliseconds(0));
    EXPECT_EQ(run.warnings,
              row.warning ? std::vector<CasWarning>{*row.warning} : std::vector<CasWarning>{})
        << row.name;
  }
  EXPECT_TRUE(has_latin_letter("Zinc oxide"));
  EXPECT_TRUE(has_latin_letter("Äthanol"));
  // Digits, parentheses and a colon are not letters, so a CJK name followed by a bracketed ratio
  // is still not compared.
  EXPECT_FALSE(has_latin_letter("酸化亜鉛 (1:1)"));
  EXPECT_FALSE(has_latin_letter(" "));
}

// A lookup that could not be made or was answered with an error is reported, never taken
// for a CAS number that checked out.
TEST(PubChemEnrichment, FailedLookupsAreReported) {
  // Only a 429 gets a second request, so the 500 is not repeated and exactly one request is
  // counted.
  testing::FakePubChem fake(R"({"7440-66-6": [{"status": 500}]})");
  Outcome down = enrich(fake, composition_of({{"Zinc", "7440-66-6"}}), std::chrono::milliseconds(0));
  EXPECT_EQ(down.warnings, (std::vector<CasWarning>{CasWarning::lookup_failed(
                               "7440-66-6", "PubChem returned HTTP 500 Internal Server Error")}));
  EXPECT_EQ(down.requests.size(), 1u);

  // Nothing listens on this port, so both lookups fail to connect. The first failure does not stop
  // the second lookup, and both failures reach on_lookup_error.
  const std::string closed = "http://127.0.0.1:" + std::to_string(closed_loopback_port());
  Outcome unreachable = enrich(closed, composition_of({{"Zinc", "7440-66-6"}, {"Zinc oxide", "1314-13-2"}}),
                               std::chrono::milliseconds(0));
  ASSERT_EQ(unreachable.warnings.size(), 2u);
  for (const CasWarning& w : unreachable.warnings) {
    EXPECT_EQ(w.kind, CasWarning::Kind::LookupFailed);
    EXPECT_EQ(w.reason.rfind("PubChem request failed: ", 0), 0u) << w.reason;
  }
  EXPECT_EQ(unreachable.errors.size(), 2u);
}

// PubChem answers where it is asked: a redirect, to another port of this machine here, is
// a failed lookup and nothing is sent where it points.
TEST(PubChemEnrichment, RedirectsAreNotFollowed) {
  // elsewhere would answer both numbers, so a followed redirect would show up in its request log.
  testing::FakePubChem elsewhere(R"({"7440-66-6": [{"status": 200, "iupac": "zinc"}],
                                     "1314-13-2": [{"status": 200, "iupac": "oxozinc"}]})");
  const std::string target = elsewhere.origin() + "/rest/pug/compound/name/";
  // Each reply points to the matching path on elsewhere. 307 and 301 stand for a temporary and a
  // permanent redirect.
  testing::FakePubChem fake(R"({"7440-66-6": [{"status": 307, "location": ")" + target +
                            R"(7440-66-6/property/IUPACName,Title,MolecularFormula,CID/JSON"}],
                             "1314-13-2": [{"status": 301, "location": ")" + target +
                            R"(1314-13-2/property/IUPACName,Title,MolecularFormula,CID/JSON"}]})");
  Outcome run = enrich(fake, composition_of({{"Ethanol", "7440-66-6"}, {"Ethanol", "1314-13-2"}}),
                       std::chrono::milliseconds(0));
  EXPECT_EQ(run.warnings,
            (std::vector<CasWarning>{
                CasWarning::lookup_failed("7440-66-6", "PubChem returned HTTP 307 Temporary Redirect"),
                CasWarning::lookup_failed("1314-13-2", "PubChem returned HTTP 301 Moved Permanently")}));
  EXPECT_EQ(run.requests.size(), 2u);
  EXPECT_TRUE(elsewhere.requests().empty());
}

// A loopback PubChem is this machine: proxy variables that point at a dead proxy do not
// stop the lookups.
TEST(PubChemEnrichment, LoopbackIsNeverProxied) {
  testing::FakePubChem fake(R"({"64-17-5": [{"status": 200, "iupac": "ethanol"}]})");
  const std::string dead = "http://127.0.0.1:" + std::to_string(closed_loopback_port());
  // Every proxy variable, in both letter cases, points at a closed port, and both NO_PROXY
  // spellings are removed, so a proxied request would fail. The earlier values return when env
  // goes out of scope at the end of the test.
  ScopedEnv env({{"http_proxy", dead}, {"HTTP_PROXY", dead}, {"HTTPS_PROXY", dead}, {"https_proxy", dead},
                 {"ALL_PROXY", dead}, {"all_proxy", dead}, {"NO_PROXY", std::nullopt}, {"no_proxy", std::nullopt}});
  Outcome run = enrich(fake, composition_of({{"Ethanol", "64-17-5"}, {"Water", "7732-18-5"}}),
                       std::chrono::milliseconds(0));
  // Both requests reached the fake directly. 64-17-5 matched Ethanol, and 7732-18-5, which the
  // fake does not know, is NotFound.
  EXPECT_EQ(run.warnings, (std::vector<CasWarning>{CasWarning::not_found("7732-18-5")}));
  EXPECT_EQ(run.requests.size(), 2u);
}

// A CAS text is asked for once per sheet, and at most 100 distinct ones are asked for.
TEST(PubChemEnrichment, LookupsAreBoundedPerSheet) {
  testing::FakePubChem fake(R"({"64-17-5": [{"status": 200, "iupac": "ethanol"}], "67-56-1": [{"status": 503}]})");
  // The same number in several entries: one request, its outcome judged per entry.
  Outcome repeated = enrich(fake, composition_of({{"Ethanol", "64-17-5"}, {"Acetone", "64-17-5"},
                                                  {"Methanol", "67-56-1"}, {"Methanol", "67-56-1"},
                                                  {"ethanol", "64-17-5"}}),
                            std::chrono::milliseconds(0));
  // Five entries hold two distinct numbers, so two requests are sent. The stored outcome is judged
  // against each entry's own name: Acetone mismatches while both ethanol spellings pass, and the
  // one failed lookup gives a warning for each Methanol entry.
  EXPECT_EQ(repeated.requests.size(), 2u);
  const CasWarning methanol_failed =
      CasWarning::lookup_failed("67-56-1", "PubChem returned HTTP 503 Service Unavailable");
  EXPECT_EQ(repeated.warnings, (std::vector<CasWarning>{CasWarning::name_mismatch("64-17-5", "ethanol", "Acetone"),
                                                        methanol_failed, methanol_failed}));

  // 150 distinct numbers (and a repeat of the last): 100 requests, the rest not looked up.
  std::vector<std::pair<std::string, std::string>> many;
  // 100000 + i has six digits, which gives valid numbers from 1000-00-6 (1·6 = 6) to 1001-49-6 (9
  // + 8 + 3 + 6 = 26).
  for (int i = 0; i < 150; ++i)
    many.emplace_back("Substance " + std::to_string(i), cas_with_check_digit(std::to_string(100000 + i)));
  // The repeat is of number 149, which lies past the bound, so it again gets the not-looked-up
  // failure. This gives 151 warnings from 150 distinct numbers.
  many.push_back(many.back());
  // The fake's log still holds this test's two earlier requests, so the count taken before this
  // run is subtracted.
  const std::size_t before = fake.requests().size();
  Outcome bounded = enrich(fake, composition_of(many), std::chrono::milliseconds(0));
  EXPECT_EQ(bounded.requests.size() - before, 100u);
  ASSERT_EQ(bounded.warnings.size(), 151u);
  // The fake knows none of these numbers, so every number that was looked up is NotFound.
  for (std::size_t i = 0; i < 100; ++i) EXPECT_EQ(bounded.warnings[i], CasWarning::not_found(many[i].second));
  for (std::size_t i = 100; i < 151; ++i)
    EXPECT_EQ(bounded.warnings[i],
              CasWarning::lookup_failed(many[i].second, "not looked up: more than 100 CAS numbers in one sheet"));
}

// Each kind serializes with its name as the only key, and only that kind's fields appear inside.
// 599 has no standard reason phrase, so the placeholder is used.
TEST(PubChemEnrichment, WarningJsonForms) {
  EXPECT_EQ(cas_warnings_to_value(
                {CasWarning::not_found("7732-18-5"), CasWarning::name_mismatch("50-00-0", "formaldehyde", "methanal"),
                 CasWarning::lookup_failed("64-17-5", "PubChem returned HTTP 503 Service Unavailable")}),
            Value::parse(R"([{"NotFound": {"cas": "7732-18-5"}},
                {"NameMismatch": {"cas": "50-00-0", "pubchem_name": "formaldehyde", "sds_name": "methanal"}},
                {"LookupFailed": {"cas": "64-17-5", "reason": "PubChem returned HTTP 503 Service Unavailable"}}])"));
  EXPECT_EQ(status_with_reason(503), "503 Service Unavailable");
  EXPECT_EQ(status_with_reason(599), "599 <unknown status code>");
}

}  // namespace
}  // namespace trelvik
