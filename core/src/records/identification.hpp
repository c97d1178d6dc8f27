#pragma once
// SDS section 1: identification of the product, the supplier and the domestic
// manufacturer with their emergency contacts, and the product's uses.
#include <optional>
#include <string>
#include <vector>

#include "records/engine.hpp"
#include "records/record_name.hpp"
#include "records/shared.hpp"

namespace trelvik {

struct IdentificationTradeProductIdentity {
  std::optional<std::string> trade_name_jp;                 // "TradeNameJP"
  std::optional<std::string> trade_name_en;                 // "TradeNameEN"
  std::optional<std::vector<std::string>> other_name;       // "OtherName"
  std::optional<std::vector<std::string>> product_no_user;  // "ProductNoUser"
  std::optional<AdditionalInfo> additional_info;            // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct IdentificationUseAndUseAdvisedAgainst {
  std::optional<std::vector<std::string>> use;                  // "Use"
  std::optional<std::vector<std::string>> use_advised_against;  // "UseAdvisedAgainst"
  std::optional<AdditionalInfo> additional_info;                // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The supplier and the domestic manufacturer are twins, and so are their emergency
// contacts: one shape each, one type per holder so that every error names its own record.
template <RecordNameLiteral Name>
struct IdentificationEmergencyContact {
  std::optional<std::string> company_name;        // "CompanyName"
  std::optional<std::string> department;          // "Department"
  std::optional<std::string> name;                // "Name"
  std::optional<std::string> post_code;           // "PostCode"
  std::optional<std::string> address;             // "Address"
  std::optional<std::string> phone;               // "Phone"
  std::optional<std::string> working_hours;       // "WorkingHours"
  std::optional<std::string> fax;                 // "Fax"
  std::optional<std::string> email;               // "Email"
  std::optional<std::string> company_url;         // "CompanyUrl"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using IdentificationSupplierInformationEmergencyContact =
    IdentificationEmergencyContact<"IdentificationSupplierInformationEmergencyContact">;
using IdentificationDomesticManufacturerInformationEmergencyContact =
    IdentificationEmergencyContact<"IdentificationDomesticManufacturerInformationEmergencyContact">;

template <RecordNameLiteral Name, class EmergencyContact>
struct IdentificationCompanyInformation {
  std::optional<std::string> company_name;   // "CompanyName"
  std::optional<std::string> department;     // "Department"
  std::optional<std::string> name;           // "Name"
  std::optional<std::string> post_code;      // "PostCode"
  std::optional<std::string> address;        // "Address"
  std::optional<std::string> phone;          // "Phone"
  std::optional<std::string> working_hours;  // "WorkingHours"
  std::optional<std::string> fax;            // "Fax"
  std::optional<std::string> email;          // "Email"
  std::optional<std::string> company_url;    // "CompanyUrl"
  std::optional<std::vector<EmergencyContact>> emergency_contact;  // "EmergencyContact"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using IdentificationSupplierInformation =
    IdentificationCompanyInformation<"IdentificationSupplierInformation",
                                     IdentificationSupplierInformationEmergencyContact>;
using IdentificationDomesticManufacturerInformation =
    IdentificationCompanyInformation<"IdentificationDomesticManufacturerInformation",
                                     IdentificationDomesticManufacturerInformationEmergencyContact>;

struct Identification {
  std::optional<IdentificationTradeProductIdentity> trade_product_identity;  // "TradeProductIdentity"
  std::optional<std::vector<std::string>> specification_no;                  // "SpecificationNo"
  std::optional<IdentificationSupplierInformation> supplier_information;     // "SupplierInformation"
  std::optional<IdentificationUseAndUseAdvisedAgainst> use_and_use_advised_against;  // "UseAndUseAdvisedAgainst"
  std::optional<IdentificationDomesticManufacturerInformation>
      domestic_manufacturer_information;          // "DomesticManufacturerInformation"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The section's entry points for the sheet reader, the LLM reply reader and the writer.
inline std::optional<Identification> read_optional_identification(TextReader& r) {
  return read_optional_record_from_text<Identification>(r);
}
inline Result<Identification, ReadError> identification_from_value(Value v) {
  return record_from_value<Identification>(std::move(v));
}
inline Value write_identification(const Identification& rec) { return write_record_to_value(rec); }

}  // namespace trelvik
