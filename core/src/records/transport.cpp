/*
 * Builds the field descriptors for the section 14 transport records, each binding a struct member
 * to its exchange-format key and carrying the record name used in that record's errors. Every
 * descriptor is a function-local static that is built on the first call and returned by reference
 * afterwards, so a caller may keep the reference for the life of the program. The two mode-text
 * records share one template definition here, and explicit instantiations give other files a
 * definition of their descriptors.
 */
#include "records/transport.hpp"

namespace trelvik {

const RecordDesc& TransportInformationInternationalRegulationsRegulationName::descriptor() {
  using R = TransportInformationInternationalRegulationsRegulationName;
  // Keys are listed in the same order as the members are declared in transport.hpp, and the
  // leading string is the name this record's errors carry.
  static const RecordDesc d{"TransportInformationInternationalRegulationsRegulationName",
                            {field<&R::transportation_type>("TransportationType"),
                             field<&R::full_text>("FullText"), field<&R::un_no>("UnNo"),
                             field<&R::proper_shipping_name>("ProperShippingName"),
                             field<&R::danger_releasing_substance>("DangerReleasingSubstance"),
                             field<&R::packing_group>("PackingGroup"),
                             field<&R::subsidiary_risk>("SubsidiaryRisk"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& TransportInformationInternationalRegulations::descriptor() {
  using R = TransportInformationInternationalRegulations;
  // RegulationName is bound to a vector member, so this key takes a list of per-mode entries;
  // MarinePollutant is bound to a string.
  static const RecordDesc d{"TransportInformationInternationalRegulations",
                            {field<&R::regulation_name>("RegulationName"),
                             field<&R::marine_pollutant>("MarinePollutant"),
                             field<&R::transport_in_bulk_substance_name>("TransportInBulkSubstanceName"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

const RecordDesc& TransportInformationDomesticRegulations::descriptor() {
  using R = TransportInformationDomesticRegulations;
  static const RecordDesc d{"TransportInformationDomesticRegulations",
                            {field<&R::transportation_type>("TransportationType"),
                             field<&R::legislation_name>("LegislationName"), field<&R::full_text>("FullText"),
                             field<&R::erg>("Erg"), field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

template <RecordNameLiteral Name>
const RecordDesc& TransportModeTexts<Name>::descriptor() {
  // Name.view() turns the template's literal into the record name, and each instantiation has its
  // own static, so the special precautions and the special provisions each get a descriptor
  // carrying their own name.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&TransportModeTexts::transportation_type>("TransportationType"),
                             field<&TransportModeTexts::full_text>("FullText"),
                             field<&TransportModeTexts::additional_info>("AdditionalInfo")}};
  return d;
}
// The template body exists only in this file, so without these two explicit instantiations a call
// to either alias's descriptor() from another file would find no definition at link time.
template const RecordDesc& TransportInformationSpecialPrecautionUser::descriptor();
template const RecordDesc& TransportInformationSpecialProvisions::descriptor();

const RecordDesc& TransportInformation::descriptor() {
  using R = TransportInformation;
  // AccidentalReleaseMeasures is bound to a plain string member here.
  static const RecordDesc d{"TransportInformation",
                            {field<&R::international_regulations>("InternationalRegulations"),
                             field<&R::domestic_regulations>("DomesticRegulations"),
                             field<&R::special_precaution_user>("SpecialPrecautionUser"),
                             field<&R::special_provisions>("SpecialProvisions"),
                             field<&R::accidental_release_measures>("AccidentalReleaseMeasures"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
