// The shared substance identifier records: both reading roads (keyed and positional), the
// two lenient "FullText" fields, the sorted value writer and the compact text writer that
// the keyword searches of sections 8 and 15 read.
#include <gtest/gtest.h>

#include "records/substance_identifiers.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

TEST(SubstanceIdentifiers, EveryKeyRoundTripsInBothForms) {
  // A key spelt wrong would be skipped and missing from the output; a field declared out
  // of order would land elsewhere in the positional form.
  const char* full =
      R"({"AdditionalInfo":{"FullText":["f"],"ItemName":"i"},"CBI":true,"CommonName":{"OtherName":["c1",""]},)"
      R"("SubstanceIdentity":{"CASno":{"AdditionalInfo":{"ItemName":"n"},"FullText":["64-17-5"]},)"
      R"("OtherNo":[{"AdditionalInfo":{},"FullText":"x","IdentityName":"EC"}]},)"
      R"("SubstanceNames":{"CasInventoryName":"b","GenericName":"c","IupacName":"a"}})";
  // The positional case gives the declared order: IUPAC, CAS inventory and generic names, then
  // common name, identity, CBI and additional info. Each nested record is also written
  // positionally. Both forms must write back to the same sorted keyed text, so a key or position
  // out of place shows as a mismatch.
  check_roads<SubstanceIdentifiers>({
      {full, full},
      {R"([["a","b","c"],[["c1",""]],[["64-17-5",["n"]],[["EC","x",{}]]],true,["i","f"]])", full},
  });
}

// Keyed and positional reading of the top record. The roads part on duplicates: the text road
// fails at the second key, while the value road reads the parsed tree, which holds only the last
// value.
TEST(SubstanceIdentifiers, Reading) {
  // Five null positions read as an empty record, but an empty array fails at index 0. "CBI" must
  // be a real boolean, so neither the string "true" nor the integer 1 passes, and null leaves it
  // out. An empty "IupacName" and an empty "OtherName" list are kept, since this writer does not
  // prune.
  check_roads<SubstanceIdentifiers>({
      {"{}", "{}"},
      {"[null,null,null,null,null]", "{}"},
      {R"({"SubstanceNames":{"IupacName":"A"},"SubstanceIdentity":{"CASno":{"FullText":["64-17-5"]}}})",
       R"({"SubstanceIdentity":{"CASno":{"FullText":["64-17-5"]}},"SubstanceNames":{"IupacName":"A"}})"},
      // Keys are matched exactly; a near miss is skipped with its value.
      {R"({"cbi":true,"SubstanceIdentity":{"CASNo":{"FullText":"64-17-5"},"x":[{"y":null}]}})",
       R"({"SubstanceIdentity":{}})"},
      {R"({"CBI":false})", R"({"CBI":false})"},
      {R"({"CBI":null})", "{}"},
      {R"({"SubstanceNames":{"IupacName":""}})", R"({"SubstanceNames":{"IupacName":""}})"},
      {R"({"CommonName":[["A","B"]]})", R"({"CommonName":{"OtherName":["A","B"]}})"},
      {R"({"CommonName":{"OtherName":[]}})", R"({"CommonName":{"OtherName":[]}})"},
      {"[]", "invalid length 0, expected struct SubstanceIdentifiers with 5 elements at line 1 column 2"},
      {"[null,null,null,null,null,null]", "trailing characters at line 1 column 27",
       "invalid length 6, expected fewer elements in array"},
      {R"("エタノール")", "invalid type: string \"エタノール\", expected struct SubstanceIdentifiers at line 1 column 17"},
      {R"({"CBI":"true"})", "invalid type: string \"true\", expected a boolean at line 1 column 13"},
      {R"({"CBI":1})", "invalid type: integer `1`, expected a boolean at line 1 column 8"},
      {R"({"CBI":null,"CBI":true})", "duplicate field `CBI` at line 1 column 17", R"({"CBI":true})"},
      {R"({"SubstanceNames":{"IupacName":"A","IupacName":"B"}})",
       "duplicate field `IupacName` at line 1 column 46", R"({"SubstanceNames":{"IupacName":"B"}})"},
      {R"({"SubstanceNames":{"IupacName":5}})", "invalid type: integer `5`, expected a string at line 1 column 32"},
      {R"({"CommonName":{"OtherName":"エチルアルコール"}})",
       "invalid type: string \"エチルアルコール\", expected a sequence at line 1 column 53"},
      {R"({"CommonName":[]})",
       "invalid length 0, expected struct SubstanceIdentifiersCommonName with 1 element at line 1 column 16"},
      {R"({"SubstanceIdentity":"64-17-5"})",
       "invalid type: string \"64-17-5\", expected struct SubstanceIdentifiersSubstanceIdentity at line 1 column 30"},
      // The text road names the first bad field in document order, the value road the
      // first in ascending key order.
      {R"({"SubstanceNames":5,"CBI":"x"})",
       "invalid type: integer `5`, expected struct SubstanceIdentifiersSubstanceNames at line 1 column 19",
       "invalid type: string \"x\", expected a boolean"},
      {R"({"CommonName":5,"CBI":"x"})",
       "invalid type: integer `5`, expected struct SubstanceIdentifiersCommonName at line 1 column 15",
       "invalid type: string \"x\", expected a boolean"},
  });
}

// The CAS number's "FullText" accepts a string, an array of strings or null, and it is written as
// a list. A lone string becomes one item and is not split at commas. Empty items are dropped but a
// single space is kept, and a list left with no items is not written at all.
TEST(SubstanceIdentifiers, CasNumbersAreTheOneLenientList) {
  using Cas = SubstanceIdentifiersSubstanceIdentityCASno;
  // A map in the first position is read as the lenient field itself, so the error is the lenient
  // one and sits at column 2.
  check_roads<Cas>({
      {R"({"FullText":"64-17-5"})", R"({"FullText":["64-17-5"]})"},
      {R"({"FullText":"64-17-5, 7732-18-5"})", R"({"FullText":["64-17-5, 7732-18-5"]})"},
      {R"({"FullText":["64-17-5","","7732-18-5"," "]})", R"({"FullText":["64-17-5","7732-18-5"," "]})"},
      {R"({"FullText":""})", "{}"},
      {R"({"FullText":[]})", "{}"},
      {R"({"FullText":[""]})", "{}"},
      {R"({"FullText":null})", "{}"},
      {R"({"FullText":["64-17-5",64]})", "invalid type: integer `64`, expected a string at line 1 column 25"},
      {R"({"FullText":64175})",
       "invalid type: integer `64175`, expected a string, an array of strings, or null at line 1 column 17"},
      {R"({"FullText":{}})",
       "invalid type: map, expected a string, an array of strings, or null at line 1 column 14"},
      // Positional: the lenient first element may be missing, but "AdditionalInfo" may not,
      // so a short array fails at index 1 even when it is empty.
      {R"(["64-17-5",null])", R"({"FullText":["64-17-5"]})"},
      {"[null,null]", "{}"},
      {R"(["64-17-5"])",
       "invalid length 1, expected struct SubstanceIdentifiersSubstanceIdentityCASno with 2 elements at line 1 column 11"},
      {"[]", "invalid length 1, expected struct SubstanceIdentifiersSubstanceIdentityCASno with 2 elements at line 1 column 2"},
      {R"([{"FullText":"64-17-5"}])",
       "invalid type: map, expected a string, an array of strings, or null at line 1 column 2"},
      {R"("64-17-5")",
       "invalid type: string \"64-17-5\", expected struct SubstanceIdentifiersSubstanceIdentityCASno at line 1 column 9"},
  });
}

// Each other-number entry has three positions: identity name, a lenient "FullText" and additional
// info. A one-element array fails at length 2, not 1, because the missing lenient second element
// is passed over before the required third is found missing. An empty array fails at 0 on the
// identity name. An entry whose only text is emptied stays in the list as {}.
TEST(SubstanceIdentifiers, OtherNumbers) {
  check_roads<SubstanceIdentifiersSubstanceIdentity>({
      {R"({"OtherNo":[]})", R"({"OtherNo":[]})"},
      {R"({"OtherNo":[["X",["a","b"],null]]})", R"({"OtherNo":[{"FullText":"a\nb","IdentityName":"X"}]})"},
      {R"({"OtherNo":[{"FullText":["","a"]},{"FullText":[""]}]})", R"({"OtherNo":[{"FullText":"a"},{}]})"},
      {R"({"OtherNo":{}})", "invalid type: map, expected a sequence at line 1 column 11"},
      {R"({"OtherNo":[null]})",
       "invalid type: null, expected struct SubstanceIdentifiersSubstanceIdentityOtherNo at line 1 column 16"},
      {R"({"OtherNo":[["X"]]})",
       "invalid length 2, expected struct SubstanceIdentifiersSubstanceIdentityOtherNo with 3 elements at line 1 column 17"},
      {R"({"OtherNo":[[]]})",
       "invalid length 0, expected struct SubstanceIdentifiersSubstanceIdentityOtherNo with 3 elements at line 1 column 14"},
      {R"({"OtherNo":[{"FullText":true}]})",
       "invalid type: boolean `true`, expected a string, an array of strings, or null at line 1 column 28"},
  });
}

TEST(SubstanceIdentifiers, CompactTextKeepsDeclaredOrder) {
  const RoadCase cases[] = {
      {"{}", "{}"},
      {R"({"CBI":false,"SubstanceIdentity":{"CASno":{"FullText":"64-17-5"}}})",
       R"({"SubstanceIdentity":{"CASno":{"FullText":["64-17-5"]}},"CBI":false})"},
      {R"({"AdditionalInfo":{"FullText":"t","ItemName":"n"},"CBI":true,"SubstanceIdentity":{},"CommonName":{},)"
       R"("SubstanceNames":{"GenericName":"g","IupacName":"エタノール","CasInventoryName":"a\"b\\"}})",
       R"({"SubstanceNames":{"IupacName":"エタノール","CasInventoryName":"a\"b\\","GenericName":"g"},)"
       R"("CommonName":{},"SubstanceIdentity":{},"CBI":true,"AdditionalInfo":{"ItemName":"n","FullText":["t"]}})"},
      {R"({"CommonName":{"OtherName":[]},"SubstanceIdentity":{"OtherNo":[{"FullText":["a","b"],"IdentityName":"EC"},{}],)"
       R"("CASno":{"FullText":["1-1-1","2-2-2"]}},"SubstanceNames":{"IupacName":"\u001b"}})",
       R"({"SubstanceNames":{"IupacName":"\u001b"},"CommonName":{"OtherName":[]},"SubstanceIdentity":{"CASno":)"
       R"({"FullText":["1-1-1","2-2-2"]},"OtherNo":[{"IdentityName":"EC","FullText":"a\nb"},{}]}})"},
  };
  // Each input is read from text and written by the declared-order writer; a read error would show
  // as its display text and fail the comparison.
  for (const auto& c : cases) EXPECT_EQ(declared_order<SubstanceIdentifiers>(c.input), c.text) << c.input;
}
