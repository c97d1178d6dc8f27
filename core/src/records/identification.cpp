/*
 * Defines the section 1 field tables, each built once in a static on the first descriptor() call
 * and returned by reference. The supplier and the domestic manufacturer share one company template
 * and one emergency-contact template. The record name passed as a template argument keeps their
 * tables apart, and the explicit instantiations below make those definitions available to other
 * files.
 */
#include "records/identification.hpp"

namespace trelvik {

const RecordDesc& IdentificationTradeProductIdentity::descriptor() {
  using R = IdentificationTradeProductIdentity;
  // Keys keep the capitalisation shown, such as TradeNameJP and TradeNameEN. OtherName and
  // ProductNoUser bind lists of strings.
  static const RecordDesc d{"IdentificationTradeProductIdentity",
                            {field<&R::trade_name_jp>("TradeNameJP"), field<&R::trade_name_en>("TradeNameEN"),
                             field<&R::other_name>("OtherName"), field<&R::product_no_user>("ProductNoUser"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& IdentificationUseAndUseAdvisedAgainst::descriptor() {
  using R = IdentificationUseAndUseAdvisedAgainst;
  static const RecordDesc d{"IdentificationUseAndUseAdvisedAgainst",
                            {field<&R::use>("Use"), field<&R::use_advised_against>("UseAdvisedAgainst"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

template <RecordNameLiteral Name>
const RecordDesc& IdentificationEmergencyContact<Name>::descriptor() {
  using R = IdentificationEmergencyContact;
  // The same ten contact keys as the company table below, plus AdditionalInfo, but with no nested
  // EmergencyContact key.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::company_name>("CompanyName"), field<&R::department>("Department"),
                             field<&R::name>("Name"), field<&R::post_code>("PostCode"),
                             field<&R::address>("Address"), field<&R::phone>("Phone"),
                             field<&R::working_hours>("WorkingHours"), field<&R::fax>("Fax"),
                             field<&R::email>("Email"), field<&R::company_url>("CompanyUrl"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// Each company specialization refers to its own contact specialization, so both contact types must
// be instantiated.
template const RecordDesc& IdentificationSupplierInformationEmergencyContact::descriptor();
template const RecordDesc& IdentificationDomesticManufacturerInformationEmergencyContact::descriptor();

template <RecordNameLiteral Name, class EmergencyContact>
const RecordDesc& IdentificationCompanyInformation<Name, EmergencyContact>::descriptor() {
  using R = IdentificationCompanyInformation;
  // EmergencyContact binds a list of the contact type passed as the second template argument,
  // which is how each company table reaches its own contact table.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::company_name>("CompanyName"), field<&R::department>("Department"),
                             field<&R::name>("Name"), field<&R::post_code>("PostCode"),
                             field<&R::address>("Address"), field<&R::phone>("Phone"),
                             field<&R::working_hours>("WorkingHours"), field<&R::fax>("Fax"),
                             field<&R::email>("Email"), field<&R::company_url>("CompanyUrl"),
                             field<&R::emergency_contact>("EmergencyContact"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
template const RecordDesc& IdentificationSupplierInformation::descriptor();
template const RecordDesc& IdentificationDomesticManufacturerInformation::descriptor();

const RecordDesc& Identification::descriptor() {
  using R = Identification;
  // SpecificationNo binds a list of strings directly at the section root, while the other keys
  // lead to the nested tables above.
  static const RecordDesc d{"Identification",
                            {field<&R::trade_product_identity>("TradeProductIdentity"),
                             field<&R::specification_no>("SpecificationNo"),
                             field<&R::supplier_information>("SupplierInformation"),
                             field<&R::use_and_use_advised_against>("UseAndUseAdvisedAgainst"),
                             field<&R::domestic_manufacturer_information>("DomesticManufacturerInformation"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
