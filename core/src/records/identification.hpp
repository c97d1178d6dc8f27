/*
 * Declares the section 1 record types. Identification at the root holds the product identity,
 * specification numbers, uses and two company records, and each company record can carry a list of
 * emergency contacts. The company and contact shapes are templates on a record name, so the
 * supplier and the domestic manufacturer get separate types and separate descriptor tables, which
 * identification.cpp instantiates.
 */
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
  std::optional<std::string> trade_name_jp;
  std::optional<std::string> trade_name_en;
  // Other names and user product numbers are lists, while the two trade names are single strings.
  std::optional<std::vector<std::string>> other_name;
  std::optional<std::vector<std::string>> product_no_user;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct IdentificationUseAndUseAdvisedAgainst {
  // Both the uses and the uses advised against are lists of strings.
  std::optional<std::vector<std::string>> use;
  std::optional<std::vector<std::string>> use_advised_against;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// The supplier and the domestic manufacturer are twins, and so are their emergency
// contacts: one shape each, one type per holder so that every error names its own record.
template <RecordNameLiteral Name>
struct IdentificationEmergencyContact {
  // These ten fields repeat the first ten of the company template one for one. The two shapes are
  // separate types, so a change to one does not reach the other.
  std::optional<std::string> company_name;
  std::optional<std::string> department;
  std::optional<std::string> name;
  std::optional<std::string> post_code;
  std::optional<std::string> address;
  std::optional<std::string> phone;
  std::optional<std::string> working_hours;
  std::optional<std::string> fax;
  std::optional<std::string> email;
  std::optional<std::string> company_url;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using IdentificationSupplierInformationEmergencyContact =
    IdentificationEmergencyContact<"IdentificationSupplierInformationEmergencyContact">;
using IdentificationDomesticManufacturerInformationEmergencyContact =
    IdentificationEmergencyContact<"IdentificationDomesticManufacturerInformationEmergencyContact">;

template <RecordNameLiteral Name, class EmergencyContact>
struct IdentificationCompanyInformation {
  std::optional<std::string> company_name;
  std::optional<std::string> department;
  std::optional<std::string> name;
  std::optional<std::string> post_code;
  std::optional<std::string> address;
  std::optional<std::string> phone;
  std::optional<std::string> working_hours;
  std::optional<std::string> fax;
  std::optional<std::string> email;
  std::optional<std::string> company_url;
  // The type argument fixes which contact specialization the list holds, which ties each company
  // record to its own contact type.
  std::optional<std::vector<EmergencyContact>> emergency_contact;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using IdentificationSupplierInformation =
    IdentificationCompanyInformation<"IdentificationSupplierInformation",
                                     IdentificationSupplierInformationEmergencyContact>;
using IdentificationDomesticManufacturerInformation =
    IdentificationCompanyInformation<"IdentificationDomesticManufacturerInformation",
                                     IdentificationDomesticManufacturerInformationEmergencyContact>;

struct Identification {
  std::optional<IdentificationTradeProductIdentity> trade_product_identity;
  // A bare list of strings at the root, not wrapped in a record of its own.
  std::optional<std::vector<std::string>> specification_no;
  std::optional<IdentificationSupplierInformation> supplier_information;
  std::optional<IdentificationUseAndUseAdvisedAgainst> use_and_use_advised_against;
  // Declared after the uses field, matching the key order in the descriptor.
  std::optional<IdentificationDomesticManufacturerInformation>
      domestic_manufacturer_information;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
