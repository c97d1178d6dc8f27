#pragma once
// SDS section 14: transport information.
#include <optional>
#include <string>
#include <vector>

#include "records/record_name.hpp"
#include "records/shared.hpp"

namespace trelvik {

// One transport mode of an international regulation block. The validator's transport
// rule reads "UnNo", "ProperShippingName" and "PackingGroup".
struct TransportInformationInternationalRegulationsRegulationName {
  std::optional<std::string> transportation_type;
  LenientText full_text;
  std::optional<std::string> un_no;
  std::optional<std::string> proper_shipping_name;
  std::optional<std::string> danger_releasing_substance;
  std::optional<std::string> packing_group;
  std::optional<std::string> subsidiary_risk;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct TransportInformationInternationalRegulations {
  // A list of entries despite its name.
  std::optional<std::vector<TransportInformationInternationalRegulationsRegulationName>>
      regulation_name;
  std::optional<std::string> marine_pollutant;                 // text, not a boolean
  std::optional<std::string> transport_in_bulk_substance_name;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct TransportInformationDomesticRegulations {
  std::optional<std::string> transportation_type;
  std::optional<std::string> legislation_name;
  LenientText full_text;
  std::optional<std::string> erg;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// The special precautions and the special provisions share one shape but are two record
// types, each named in its own errors.
template <RecordNameLiteral Name>
struct TransportModeTexts {
  std::optional<std::string> transportation_type;
  LenientTextList full_text;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using TransportInformationSpecialPrecautionUser = TransportModeTexts<"TransportInformationSpecialPrecautionUser">;
using TransportInformationSpecialProvisions = TransportModeTexts<"TransportInformationSpecialProvisions">;

struct TransportInformation {
  std::optional<std::vector<TransportInformationInternationalRegulations>> international_regulations;
  std::optional<std::vector<TransportInformationDomesticRegulations>> domestic_regulations;
  std::optional<std::vector<TransportInformationSpecialPrecautionUser>> special_precaution_user;
  std::optional<std::vector<TransportInformationSpecialProvisions>> special_provisions;
  // Plain text here, unlike the section 6 record of the same key.
  std::optional<std::string> accidental_release_measures;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
