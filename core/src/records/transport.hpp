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
  std::optional<std::string> transportation_type;         // "TransportationType"
  LenientText full_text;                                  // "FullText"
  std::optional<std::string> un_no;                       // "UnNo"
  std::optional<std::string> proper_shipping_name;        // "ProperShippingName"
  std::optional<std::string> danger_releasing_substance;  // "DangerReleasingSubstance"
  std::optional<std::string> packing_group;               // "PackingGroup"
  std::optional<std::string> subsidiary_risk;             // "SubsidiaryRisk"
  std::optional<AdditionalInfo> additional_info;          // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct TransportInformationInternationalRegulations {
  // A list of entries despite its name.
  std::optional<std::vector<TransportInformationInternationalRegulationsRegulationName>>
      regulation_name;                                         // "RegulationName"
  std::optional<std::string> marine_pollutant;                 // "MarinePollutant" (text, not a boolean)
  std::optional<std::string> transport_in_bulk_substance_name; // "TransportInBulkSubstanceName"
  std::optional<AdditionalInfo> additional_info;               // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct TransportInformationDomesticRegulations {
  std::optional<std::string> transportation_type;  // "TransportationType"
  std::optional<std::string> legislation_name;     // "LegislationName"
  LenientText full_text;                           // "FullText"
  std::optional<std::string> erg;                  // "Erg"
  std::optional<AdditionalInfo> additional_info;   // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The special precautions and the special provisions share one shape but are two record
// types, each named in its own errors.
template <RecordNameLiteral Name>
struct TransportModeTexts {
  std::optional<std::string> transportation_type;  // "TransportationType"
  LenientTextList full_text;                       // "FullText"
  std::optional<AdditionalInfo> additional_info;   // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using TransportInformationSpecialPrecautionUser = TransportModeTexts<"TransportInformationSpecialPrecautionUser">;
using TransportInformationSpecialProvisions = TransportModeTexts<"TransportInformationSpecialProvisions">;

struct TransportInformation {
  std::optional<std::vector<TransportInformationInternationalRegulations>> international_regulations;  // "InternationalRegulations"
  std::optional<std::vector<TransportInformationDomesticRegulations>> domestic_regulations;  // "DomesticRegulations"
  std::optional<std::vector<TransportInformationSpecialPrecautionUser>> special_precaution_user;  // "SpecialPrecautionUser"
  std::optional<std::vector<TransportInformationSpecialProvisions>> special_provisions;  // "SpecialProvisions"
  // Plain text here, unlike the section 6 record of the same key.
  std::optional<std::string> accidental_release_measures;  // "AccidentalReleaseMeasures"
  std::optional<AdditionalInfo> additional_info;           // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

inline std::optional<TransportInformation> read_optional_transport_information(TextReader& r) {
  return read_optional_record_from_text<TransportInformation>(r);
}
inline Result<TransportInformation, ReadError> transport_information_from_value(Value v) {
  return record_from_value<TransportInformation>(std::move(v));
}
inline Value write_transport_information(const TransportInformation& rec) { return write_record_to_value(rec); }

}  // namespace trelvik
