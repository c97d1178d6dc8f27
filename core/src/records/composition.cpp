/*
 * Builds the descriptors of the section 3 records, each a function-local static pairing members
 * with keys. The component and impurity entries list the same keys in the same order. The
 * component adds "GHSinfo" before "AdditionalInfo".
 */
#include "records/composition.hpp"

namespace trelvik {

// One static per instantiation, so the two concentration names get separate descriptors with the
// single wrapper key.
template <RecordNameLiteral Name>
const RecordDesc& CompositionConcentrationOf<Name>::descriptor() {
  using R = CompositionConcentrationOf;
  // The key names the wrapper object, which places the range one level below the concentration.
  static const RecordDesc d{std::string(Name.view()),
                            {field<&R::numeric_range>("NumericRangeWithUnitAndQualifier")}};
  return d;
}
// The template body lives only here, so these two explicit instantiations are what other files
// link against.
template const RecordDesc& CompositionCompositionAndConcentrationConcentration::descriptor();
template const RecordDesc&
CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentrationConcentration::descriptor();

const RecordDesc& CompositionCompositionAndConcentration::descriptor() {
  using R = CompositionCompositionAndConcentration;
  // These strings are the keys as spelled, lower-case "gazetteNo" and "GHSinfo" included. Changing
  // a spelling changes the key that is read and written.
  static const RecordDesc d{"CompositionCompositionAndConcentration",
                            {field<&R::substance_identifiers>("SubstanceIdentifiers"),
                             field<&R::molecular_formula>("MolecularFormula"),
                             field<&R::structural_formula>("StructuralFormula"),
                             field<&R::structural_formula_path_and_file_name>("StructuralFormulaPathAndFileName"),
                             field<&R::smiles>("SMILES"),
                             field<&R::inchi>("InChI"),
                             field<&R::inchi_key>("InChIKey"),
                             field<&R::molecular_weight>("MolecularWeight"),
                             field<&R::concentration>("Concentration"),
                             field<&R::gazette_no>("gazetteNo"),
                             field<&R::use>("Use"),
                             field<&R::ghs_info>("GHSinfo"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// The same twelve keys as the component entry's thirteen, minus "GHSinfo".
const RecordDesc& CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentration::descriptor() {
  using R = CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentration;
  static const RecordDesc d{"CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentration",
                            {field<&R::substance_identifiers>("SubstanceIdentifiers"),
                             field<&R::molecular_formula>("MolecularFormula"),
                             field<&R::structural_formula>("StructuralFormula"),
                             field<&R::structural_formula_path_and_file_name>("StructuralFormulaPathAndFileName"),
                             field<&R::smiles>("SMILES"),
                             field<&R::inchi>("InChI"),
                             field<&R::inchi_key>("InChIKey"),
                             field<&R::molecular_weight>("MolecularWeight"),
                             field<&R::concentration>("Concentration"),
                             field<&R::gazette_no>("gazetteNo"),
                             field<&R::use>("Use"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// Pairs "isPresent" with a list whose elements are the impurity entries described above.
const RecordDesc& CompositionImpuritiesAndStabilizingAdditives::descriptor() {
  using R = CompositionImpuritiesAndStabilizingAdditives;
  static const RecordDesc d{"CompositionImpuritiesAndStabilizingAdditives",
                            {field<&R::is_present>("isPresent"),
                             field<&R::substances_and_concentration>("SubstancesAndConcentration"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

// Holds the product-wide CompositionType, identifiers and use, then the component list and the
// impurities block.
const RecordDesc& Composition::descriptor() {
  using R = Composition;
  static const RecordDesc d{"Composition",
                            {field<&R::composition_type>("CompositionType"),
                             field<&R::substance_identifiers>("SubstanceIdentifiers"),
                             field<&R::use>("Use"),
                             field<&R::composition_and_concentration>("CompositionAndConcentration"),
                             field<&R::impurities_and_stabilizing_additives>("ImpuritiesAndStabilizingAdditives"),
                             field<&R::additional_info>("AdditionalInfo")}};
  return d;
}

}  // namespace trelvik
