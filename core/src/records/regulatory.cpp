#include "records/regulatory.hpp"

namespace trelvik::records {

template <RegulatoryLaw L>
const RecordDesc& RegulatoryCompositionConcentration<L>::descriptor() {
  static const char* const names[] = {
      "RegulatoryInformationPRTRLawCompositionConcentration",
      "RegulatoryInformationPDSCACompositionConcentration",
      "RegulatoryInformationISHAISHAregulationCompositionConcentration",
      "RegulatoryInformationOtherLegislationLegislationRegulationsCompositionConcentration"};
  static const RecordDesc d{names[static_cast<int>(L)],
                            {field<&RegulatoryCompositionConcentration::numeric_range>(
                                "NumericRangeWithUnitAndQualifier")}};
  return d;
}
template struct RegulatoryCompositionConcentration<RegulatoryLaw::PrtrLaw>;
template struct RegulatoryCompositionConcentration<RegulatoryLaw::Pdsca>;
template struct RegulatoryCompositionConcentration<RegulatoryLaw::Isha>;
template struct RegulatoryCompositionConcentration<RegulatoryLaw::OtherLegislation>;

const RecordDesc& RegulatoryInformationPRTRLawComposition::descriptor() {
  using R = RegulatoryInformationPRTRLawComposition;
  static const RecordDesc d{"RegulatoryInformationPRTRLawComposition",
                            {field<&R::substance_identifiers>("SubstanceIdentifiers"),
                             field<&R::classification>("Classification"), field<&R::jps_no>("JPSNo"),
                             field<&R::is_applicable>("isApplicable"),
                             field<&R::implementation_date>("ImplementationDate"),
                             field<&R::concentration>("Concentration"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& RegulatoryInformationPDSCAComposition::descriptor() {
  using R = RegulatoryInformationPDSCAComposition;
  static const RecordDesc d{"RegulatoryInformationPDSCAComposition",
                            {field<&R::substance_identifiers>("SubstanceIdentifiers"),
                             field<&R::regulation_name>("RegulationName"),
                             field<&R::classification>("Classification"),
                             field<&R::is_applicable>("isApplicable"),
                             field<&R::implementation_date>("ImplementationDate"),
                             field<&R::concentration>("Concentration"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

template <RegulatoryLaw L>
const RecordDesc& RegulationCompositionEntry<L>::descriptor() {
  using R = RegulationCompositionEntry;
  static const char* const names[] = {
      "", "", "RegulatoryInformationISHAISHAregulationComposition",
      "RegulatoryInformationOtherLegislationLegislationRegulationsComposition"};
  static const RecordDesc d{names[static_cast<int>(L)],
                            {field<&R::substance_identifiers>("SubstanceIdentifiers"),
                             field<&R::classification>("Classification"),
                             field<&R::is_applicable>("isApplicable"),
                             field<&R::implementation_date>("ImplementationDate"),
                             field<&R::concentration>("Concentration"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
template struct RegulationCompositionEntry<RegulatoryLaw::Isha>;
template struct RegulationCompositionEntry<RegulatoryLaw::OtherLegislation>;

const RecordDesc& RegulatoryInformationPRTRLaw::descriptor() {
  using R = RegulatoryInformationPRTRLaw;
  static const RecordDesc d{"RegulatoryInformationPRTRLaw",
                            {field<&R::composition>("Composition"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& RegulatoryInformationPDSCA::descriptor() {
  using R = RegulatoryInformationPDSCA;
  static const RecordDesc d{"RegulatoryInformationPDSCA",
                            {field<&R::composition>("Composition"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& RegulatoryInformationISHAISHAregulation::descriptor() {
  using R = RegulatoryInformationISHAISHAregulation;
  static const RecordDesc d{"RegulatoryInformationISHAISHAregulation",
                            {field<&R::regulation_name>("RegulationName"), field<&R::composition>("Composition"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& RegulatoryInformationISHA::descriptor() {
  using R = RegulatoryInformationISHA;
  static const RecordDesc d{"RegulatoryInformationISHA",
                            {field<&R::isha_regulation>("ISHAregulation"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& RegulatoryInformationOtherLegislationLegislationRegulations::descriptor() {
  using R = RegulatoryInformationOtherLegislationLegislationRegulations;
  static const RecordDesc d{"RegulatoryInformationOtherLegislationLegislationRegulations",
                            {field<&R::regulation_name>("RegulationName"), field<&R::composition>("Composition"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& RegulatoryInformationOtherLegislationLegislation::descriptor() {
  using R = RegulatoryInformationOtherLegislationLegislation;
  static const RecordDesc d{"RegulatoryInformationOtherLegislationLegislation",
                            {field<&R::legislation_name>("LegislationName"),
                             field<&R::regulations>("Regulations")}};
  return d;
}

const RecordDesc& RegulatoryInformationOtherLegislation::descriptor() {
  using R = RegulatoryInformationOtherLegislation;
  static const RecordDesc d{"RegulatoryInformationOtherLegislation",
                            {field<&R::legislation>("Legislation"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& RegulatoryInformation::descriptor() {
  using R = RegulatoryInformation;
  static const RecordDesc d{"RegulatoryInformation",
                            {field<&R::prtr_law>("PRTRLaw"), field<&R::isha>("ISHA"), field<&R::pdsca>("PDSCA"),
                             field<&R::other_legislation>("OtherLegislation"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

std::string write_regulatory_information_json(const RegulatoryInformation& rec) {
  std::string out;
  // Most sections are short; the checks build this text anew for every search.
  out.reserve(128);
  write_record_to_text(rec, out);
  return out;
}

}  // namespace trelvik::records
