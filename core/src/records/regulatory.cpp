/*
 * Builds the field tables for the section 15 records, from the per-substance entries up to
 * RegulatoryInformation, and writes the section as text. Each descriptor() returns a
 * function-local static that C++ builds once, on the first call, and hands out by reference after
 * that. The templates for the shared shapes are defined here rather than in the header, so other
 * files can link only against the explicit instantiations listed after each template.
 * write_regulatory_information_json hands the finished record to write_record_to_text.
 */
#include "records/regulatory.hpp"

namespace trelvik {

template <RecordNameLiteral Name>
const RecordDesc& RegulatoryCompositionConcentration<Name>::descriptor() {
  // Name.view() drops the literal's closing zero byte. For the name "AB" the array holds three
  // chars and the view holds two, so the record name stored here has no trailing NUL.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&RegulatoryCompositionConcentration::numeric_range>(
                                "NumericRangeWithUnitAndQualifier")}};
  return d;
}
// A new alias of RegulatoryCompositionConcentration needs its own line here. Without it, a call to
// its descriptor() compiles in other files but fails to link.
template const RecordDesc& RegulatoryInformationPRTRLawCompositionConcentration::descriptor();
template const RecordDesc& RegulatoryInformationPDSCACompositionConcentration::descriptor();
template const RecordDesc& RegulatoryInformationISHAISHAregulationCompositionConcentration::descriptor();
template const RecordDesc& RegulatoryInformationOtherLegislationLegislationRegulationsCompositionConcentration::descriptor();

const RecordDesc& RegulatoryInformationPRTRLawComposition::descriptor() {
  using R = RegulatoryInformationPRTRLawComposition;
  // Unlike the PDSCA entry, this one carries "JPSNo" and has no "RegulationName". The keys are
  // spelled exactly as in the JSON, including the lower-case "isApplicable".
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

// One template serves both the ISHA entries and the other-legislation entries. The Concentration
// parameter gives each instantiation its own named concentration type for the "Concentration" key.
template <RecordNameLiteral Name, class Concentration>
const RecordDesc& RegulationCompositionEntry<Name, Concentration>::descriptor() {
  using R = RegulationCompositionEntry;
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::substance_identifiers>("SubstanceIdentifiers"),
                             field<&R::classification>("Classification"),
                             field<&R::is_applicable>("isApplicable"),
                             field<&R::implementation_date>("ImplementationDate"),
                             field<&R::concentration>("Concentration"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}
// The same rule applies as for the concentration records: each alias of RegulationCompositionEntry
// used elsewhere needs a line here.
template const RecordDesc& RegulatoryInformationISHAISHAregulationComposition::descriptor();
template const RecordDesc& RegulatoryInformationOtherLegislationLegislationRegulationsComposition::descriptor();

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

// The ISHA block nests one level deeper than PRTR and PDSCA. Its key "ISHAregulation" holds a list
// of regulations, and each of those holds its own composition list.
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

// Other legislation nests three lists deep: laws under "Legislation", regulations under each law's
// "Regulations", and entries under each regulation's "Composition".
const RecordDesc& RegulatoryInformationOtherLegislation::descriptor() {
  using R = RegulatoryInformationOtherLegislation;
  static const RecordDesc d{"RegulatoryInformationOtherLegislation",
                            {field<&R::legislation>("Legislation"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& RegulatoryInformation::descriptor() {
  using R = RegulatoryInformation;
  // Each member is a std::optional, so a record can hold any subset of these five blocks,
  // including none of them.
  static const RecordDesc d{"RegulatoryInformation",
                            {field<&R::prtr_law>("PRTRLaw"), field<&R::isha>("ISHA"), field<&R::pdsca>("PDSCA"),
                             field<&R::other_legislation>("OtherLegislation"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

std::string write_regulatory_information_json(const RegulatoryInformation& rec) {
  // Each call starts from an empty string, so one result never carries text left over from another
  // call.
  std::string out;
  // Most sections are short; the checks build this text anew for every search.
  out.reserve(128);
  // Sections longer than the 128 reserved bytes still work. The string simply grows as text is
  // written into it.
  write_record_to_text(rec, out);
  return out;
}

}  // namespace trelvik
