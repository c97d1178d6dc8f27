// Section 1 records: product identity, uses, the supplier and domestic manufacturer twins
// and their emergency contacts, on both reading roads and through the value writer.
#include <gtest/gtest.h>

#include "records/identification.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {
// Every key of a company record; the emergency contact has the same keys without
// "EmergencyContact".
constexpr const char* FULL_CONTACT =
    R"({"AdditionalInfo":{"ItemName":"i"},"Address":"a","CompanyName":"c","CompanyUrl":"u","Department":"d",)"
    R"("Email":"e","Fax":"f","Name":"n","Phone":"p","PostCode":"pc","WorkingHours":"w"})";
// The company field order is CompanyName, Department, Name, PostCode, Address, Phone,
// WorkingHours, Fax, Email, CompanyUrl, AdditionalInfo. That makes 11 positions for a contact; a
// company inserts its EmergencyContact list before AdditionalInfo, giving 12.
constexpr const char* POSITIONAL_CONTACT = R"(["c","d","n","pc","a","p","w","f","e","u",{"ItemName":"i"}])";
}  // namespace

TEST(Identification, EveryKeyRoundTripsInBothForms) {
  // The company's full form places the contact list under "EmergencyContact", in its sorted spot
  // between Email and Fax, so the text matches the writer's key order.
  const std::string full_company =
      std::string(R"({"AdditionalInfo":{"ItemName":"i"},"Address":"a","CompanyName":"c","CompanyUrl":"u",)"
                  R"("Department":"d","Email":"e","EmergencyContact":[)") +
      FULL_CONTACT + R"(],"Fax":"f","Name":"n","Phone":"p","PostCode":"pc","WorkingHours":"w"})";
  // The contact list sits at index 10, just before AdditionalInfo.
  const std::string positional_company =
      std::string(R"(["c","d","n","pc","a","p","w","f","e","u",[)") + POSITIONAL_CONTACT + R"(],{"ItemName":"i"}])";
  // AdditionalInfo's FullText is written as a list, as in ["x"]. SpecificationNo keeps its empty
  // string, because that list is not joined or filtered.
  const std::string full =
      R"({"AdditionalInfo":{"FullText":["x"]},"DomesticManufacturerInformation":)" + full_company +
      R"(,"SpecificationNo":["s1",""],"SupplierInformation":)" + full_company +
      R"(,"TradeProductIdentity":{"AdditionalInfo":{},"OtherName":["o"],"ProductNoUser":["ABC-123"],)"
      R"("TradeNameEN":"en","TradeNameJP":"jp"},"UseAndUseAdvisedAgainst":{"AdditionalInfo":{},"Use":["u1"],)"
      R"("UseAdvisedAgainst":["u2"]}})";
  // The root order is TradeProductIdentity, SpecificationNo, a company, UseAndUseAdvisedAgainst, a
  // company, AdditionalInfo. A positional FullText of "x" reads to the list ["x"] in the output.
  const std::string positional = R"([["jp","en",["o"],["ABC-123"],{}],["s1",""],)" + positional_company +
                                 R"(,[["u1"],["u2"],{}],)" + positional_company + R"(,{"FullText":"x"}])";
  // Both companies carry identical data, so the round trip checks each company's positional layout
  // but not which root position maps to which company.
  check_roads<Identification>({{full, full}, {positional, full}});
}

TEST(Identification, Reading) {
  // Absent and null fields are dropped, while empty lists, empty records and "" are kept. Unknown
  // or miscased keys are skipped at every depth, even when their values are nested lists. The root
  // needs all six positions: five fail at column 26, and seven trip the trailing check on the text
  // road or the length check on the value road. A repeated key behaves as elsewhere: an error on
  // the text road, with the last value kept on the value road.
  check_roads<Identification>({
      {R"({"TradeProductIdentity":{"TradeNameJP":"X"}})", R"({"TradeProductIdentity":{"TradeNameJP":"X"}})"},
      {"{}", "{}"},
      {R"({"TradeProductIdentity":[null,"E",null,null,null],"UseAndUseAdvisedAgainst":{}})",
       R"({"TradeProductIdentity":{"TradeNameEN":"E"},"UseAndUseAdvisedAgainst":{}})"},
      {R"([null,[],null,{"Use":[]},null,null])", R"({"SpecificationNo":[],"UseAndUseAdvisedAgainst":{"Use":[]}})"},
      // Unknown keys, near misses included, are skipped in every record of the section.
      {R"({"tradeProductIdentity":{},"X":[{"y":[1,{}]}],"TradeProductIdentity":{"tradeNameJP":"a","Z":null},)"
       R"("UseAndUseAdvisedAgainst":{"use":["a"]},"SupplierInformation":{"phone":"1","EmergencyContact":[]}})",
       R"({"SupplierInformation":{"EmergencyContact":[]},"TradeProductIdentity":{},"UseAndUseAdvisedAgainst":{}})"},
      {R"({"TradeProductIdentity":{"TradeNameJP":""}})", R"({"TradeProductIdentity":{"TradeNameJP":""}})"},
      {"[]", "invalid length 0, expected struct Identification with 6 elements at line 1 column 2"},
      {"[null,null,null,null,null]",
       "invalid length 5, expected struct Identification with 6 elements at line 1 column 26"},
      {"[null,null,null,null,null,null,null]", "trailing characters at line 1 column 32",
       "invalid length 7, expected fewer elements in array"},
      {R"("x")", "invalid type: string \"x\", expected struct Identification at line 1 column 3"},
      // Neither names nor uses are lenient.
      {R"({"TradeProductIdentity":{"TradeNameJP":["a"]}})",
       "invalid type: sequence, expected a string at line 1 column 39"},
      {R"({"UseAndUseAdvisedAgainst":{"Use":"x"}})",
       "invalid type: string \"x\", expected a sequence at line 1 column 37"},
      {R"({"TradeProductIdentity":{"TradeNameJP":"a","TradeNameJP":"b"}})",
       "duplicate field `TradeNameJP` at line 1 column 56", R"({"TradeProductIdentity":{"TradeNameJP":"b"}})"},
      {R"({"TradeProductIdentity":[]})",
       "invalid length 0, expected struct IdentificationTradeProductIdentity with 5 elements at line 1 column 26"},
      {R"({"UseAndUseAdvisedAgainst":5})",
       "invalid type: integer `5`, expected struct IdentificationUseAndUseAdvisedAgainst at line 1 column 28"},
      {R"({"SpecificationNo":[1]})", "invalid type: integer `1`, expected a string at line 1 column 21"},
  });
}

TEST(Identification, CompanyTwins) {
  // Twelve nulls read as {}, and an empty list at index 10 keeps EmergencyContact as []. Eleven
  // nulls fail at column 56, since "[" plus 11 "null" plus 10 commas is 55 bytes. The contact
  // field takes only a list of non-null records, not a lone object.
  check_roads<IdentificationSupplierInformation>({
      {R"({"Phone":"1","CompanyName":"C"})", R"({"CompanyName":"C","Phone":"1"})"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null]", "{}"},
      {"[null,null,null,null,null,null,null,null,null,null,[],null]", R"({"EmergencyContact":[]})"},
      {R"({"Phone":""})", R"({"Phone":""})"},
      {"[]", "invalid length 0, expected struct IdentificationSupplierInformation with 12 elements at line 1 column 2"},
      {"[null,null,null,null,null,null,null,null,null,null,null]",
       "invalid length 11, expected struct IdentificationSupplierInformation with 12 elements at line 1 column 56"},
      {"[null,null,null,null,null,null,null,null,null,null,null,null,null]",
       "trailing characters at line 1 column 62", "invalid length 13, expected fewer elements in array"},
      {R"({"Phone":null,"Phone":"1"})", "duplicate field `Phone` at line 1 column 21", R"({"Phone":"1"})"},
      {R"({"Phone":["1"]})", "invalid type: sequence, expected a string at line 1 column 9"},
      {R"({"EmergencyContact":{"Phone":"1"}})", "invalid type: map, expected a sequence at line 1 column 20"},
      {R"({"EmergencyContact":[null]})",
       "invalid type: null, expected struct IdentificationSupplierInformationEmergencyContact at line 1 column 25"},
      {"true", "invalid type: boolean `true`, expected struct IdentificationSupplierInformation at line 1 column 4"},
  });
  // The twin reads the same input alike and names itself in its errors.
  check_roads<IdentificationDomesticManufacturerInformation>({
      {R"({"Phone":"1","CompanyName":"C","EmergencyContact":[{"Phone":"2"}]})",
       R"({"CompanyName":"C","EmergencyContact":[{"Phone":"2"}],"Phone":"1"})"},
      {"[]",
       "invalid length 0, expected struct IdentificationDomesticManufacturerInformation with 12 elements at line 1 "
       "column 2"},
      {R"({"EmergencyContact":[null]})",
       "invalid type: null, expected struct IdentificationDomesticManufacturerInformationEmergencyContact at line 1 "
       "column 25"},
      {R"({"EmergencyContact":[[]]})",
       "invalid length 0, expected struct IdentificationDomesticManufacturerInformationEmergencyContact with 11 "
       "elements at line 1 column 23"},
  });
}

TEST(Identification, EmergencyContacts) {
  // Ten nulls fall one short of a contact's 11 positions. The failure lands at column 72: a
  // 21-byte prefix plus a 51-byte array.
  const std::string ten = "[null,null,null,null,null,null,null,null,null,null]";
  // Twelve nulls exceed the 11 positions by one. The text road flags the 12th element at column
  // 78, just past the prefix, 11 nulls, 10 commas and a comma.
  const std::string twelve = "[null,null,null,null,null,null,null,null,null,null,null,null]";
  // Equal contacts are both kept, in order, since nothing removes duplicates. A nested
  // "EmergencyContact" key inside a contact is unknown there and skipped, as is "phone". A null
  // contact list is dropped, and a repeated null Fax is still a text-road error.
  check_roads<IdentificationSupplierInformation>({
      {R"({"EmergencyContact":[{"Phone":"1","WorkingHours":"24h"},{"Phone":"1","WorkingHours":"24h"}]})",
       R"({"EmergencyContact":[{"Phone":"1","WorkingHours":"24h"},{"Phone":"1","WorkingHours":"24h"}]})"},
      {R"({"EmergencyContact":[{"EmergencyContact":[{"Phone":"x"}],"phone":"1"},{}]})",
       R"({"EmergencyContact":[{},{}]})"},
      {R"({"EmergencyContact":null})", "{}"},
      {R"({"EmergencyContact":[)" + ten + "]}",
       "invalid length 10, expected struct IdentificationSupplierInformationEmergencyContact with 11 elements at line "
       "1 column 72"},
      {R"({"EmergencyContact":[)" + twelve + "]}", "trailing characters at line 1 column 78",
       "invalid length 12, expected fewer elements in array"},
      {R"({"EmergencyContact":[{"Phone":1}]})", "invalid type: integer `1`, expected a string at line 1 column 31"},
      {R"({"EmergencyContact":[{"Fax":null,"Fax":null}]})", "duplicate field `Fax` at line 1 column 38",
       R"({"EmergencyContact":[{}]})"},
  });
}
