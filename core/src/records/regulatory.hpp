#pragma once
// SDS section 15: regulatory information, with its blocks for the PRTR law, the ISHA,
// the PDSCA and other legislation, each ending in lists of substance entries.
#include <optional>
#include <string>
#include <vector>

#include "records/record_name.hpp"
#include "records/shared.hpp"
#include "records/substance_identifiers.hpp"

namespace trelvik {

// The four laws' substance lists repeat a few record shapes; the record name given as the
// template argument tells the otherwise identical records apart in errors.

// A composition entry's concentration: one range record.
template <RecordNameLiteral Name>
struct RegulatoryCompositionConcentration {
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  static const RecordDesc& descriptor();
};
using RegulatoryInformationPRTRLawCompositionConcentration =
    RegulatoryCompositionConcentration<"RegulatoryInformationPRTRLawCompositionConcentration">;
using RegulatoryInformationPDSCACompositionConcentration =
    RegulatoryCompositionConcentration<"RegulatoryInformationPDSCACompositionConcentration">;
using RegulatoryInformationISHAISHAregulationCompositionConcentration =
    RegulatoryCompositionConcentration<"RegulatoryInformationISHAISHAregulationCompositionConcentration">;
using RegulatoryInformationOtherLegislationLegislationRegulationsCompositionConcentration =
    RegulatoryCompositionConcentration<"RegulatoryInformationOtherLegislationLegislationRegulationsCompositionConcentration">;

struct RegulatoryInformationPRTRLawComposition {
  std::optional<SubstanceIdentifiers> substance_identifiers;
  std::optional<std::string> classification;
  std::optional<std::string> jps_no;
  std::optional<bool> is_applicable;
  std::optional<std::string> implementation_date;             // as written
  std::optional<RegulatoryInformationPRTRLawCompositionConcentration> concentration;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct RegulatoryInformationPDSCAComposition {
  std::optional<SubstanceIdentifiers> substance_identifiers;
  std::optional<std::string> regulation_name;
  std::optional<std::string> classification;
  std::optional<bool> is_applicable;
  std::optional<std::string> implementation_date;             // as written
  std::optional<RegulatoryInformationPDSCACompositionConcentration> concentration;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// The entry of an ISHA regulation and of a regulation of another law: the PRTR/PDSCA
// shape without "JPSNo" and "RegulationName".
template <RecordNameLiteral Name, class Concentration>
struct RegulationCompositionEntry {
  std::optional<SubstanceIdentifiers> substance_identifiers;
  std::optional<std::string> classification;
  std::optional<bool> is_applicable;
  std::optional<std::string> implementation_date;                    // as written
  std::optional<Concentration> concentration;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using RegulatoryInformationISHAISHAregulationComposition =
    RegulationCompositionEntry<"RegulatoryInformationISHAISHAregulationComposition",
                               RegulatoryInformationISHAISHAregulationCompositionConcentration>;
using RegulatoryInformationOtherLegislationLegislationRegulationsComposition =
    RegulationCompositionEntry<"RegulatoryInformationOtherLegislationLegislationRegulationsComposition",
                               RegulatoryInformationOtherLegislationLegislationRegulationsCompositionConcentration>;

struct RegulatoryInformationPRTRLaw {
  std::optional<std::vector<RegulatoryInformationPRTRLawComposition>> composition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct RegulatoryInformationPDSCA {
  std::optional<std::vector<RegulatoryInformationPDSCAComposition>> composition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct RegulatoryInformationISHAISHAregulation {
  std::optional<std::string> regulation_name;  // a text here, a list in section 14
  std::optional<std::vector<RegulatoryInformationISHAISHAregulationComposition>> composition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct RegulatoryInformationISHA {
  std::optional<std::vector<RegulatoryInformationISHAISHAregulation>> isha_regulation;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct RegulatoryInformationOtherLegislationLegislationRegulations {
  std::optional<std::string> regulation_name;
  std::optional<std::vector<RegulatoryInformationOtherLegislationLegislationRegulationsComposition>>
      composition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// One law; the one record of the section without "AdditionalInfo".
struct RegulatoryInformationOtherLegislationLegislation {
  std::optional<std::string> legislation_name;
  std::optional<std::vector<RegulatoryInformationOtherLegislationLegislationRegulations>>
      regulations;
  static const RecordDesc& descriptor();
};

struct RegulatoryInformationOtherLegislation {
  std::optional<std::vector<RegulatoryInformationOtherLegislationLegislation>> legislation;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct RegulatoryInformation {
  std::optional<RegulatoryInformationPRTRLaw> prtr_law;
  std::optional<RegulatoryInformationISHA> isha;
  std::optional<RegulatoryInformationPDSCA> pdsca;
  std::optional<RegulatoryInformationOtherLegislation> other_legislation;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// The section as compact JSON text in declared key order, non-ASCII unescaped: the text
// that the country checks search for law keywords. Writing into memory cannot fail.
std::string write_regulatory_information_json(const RegulatoryInformation& rec);

}  // namespace trelvik
