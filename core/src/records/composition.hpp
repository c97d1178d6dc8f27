#pragma once
// SDS section 3: composition and information on ingredients — one entry per component
// with its identifiers, formula data, concentration and gazette numbers, and the
// impurities and stabilising additives.
#include <optional>
#include <string>
#include <vector>

#include "records/engine.hpp"
#include "records/gazette_no.hpp"
#include "records/record_name.hpp"
#include "records/shared.hpp"
#include "records/substance_identifiers.hpp"

namespace trelvik {

// A concentration travels one level below its value: {"NumericRangeWithUnitAndQualifier":
// {...}}. The component's and the impurity's concentrations are twins.
template <RecordNameLiteral Name>
struct CompositionConcentrationOf {
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;  // "NumericRangeWithUnitAndQualifier"
  static const RecordDesc& descriptor();
};
using CompositionCompositionAndConcentrationConcentration =
    CompositionConcentrationOf<"CompositionCompositionAndConcentrationConcentration">;
using CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentrationConcentration =
    CompositionConcentrationOf<"CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentrationConcentration">;

// One component of the product.
struct CompositionCompositionAndConcentration {
  std::optional<SubstanceIdentifiers> substance_identifiers;                  // "SubstanceIdentifiers"
  std::optional<std::string> molecular_formula;                               // "MolecularFormula"
  std::optional<std::string> structural_formula;                              // "StructuralFormula"
  std::optional<std::string> structural_formula_path_and_file_name;           // "StructuralFormulaPathAndFileName"
  std::optional<std::string> smiles;                                          // "SMILES"
  std::optional<std::string> inchi;                                           // "InChI"
  std::optional<std::string> inchi_key;                                       // "InChIKey"
  std::optional<double> molecular_weight;                                     // "MolecularWeight"
  std::optional<CompositionCompositionAndConcentrationConcentration> concentration;  // "Concentration"
  std::optional<GazetteNo> gazette_no;                                        // "gazetteNo"
  std::optional<std::string> use;                                             // "Use"
  std::optional<std::string> ghs_info;                                        // "GHSinfo"
  std::optional<AdditionalInfo> additional_info;                              // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// One impurity or stabilising additive: a component entry without "GHSinfo".
struct CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentration {
  std::optional<SubstanceIdentifiers> substance_identifiers;         // "SubstanceIdentifiers"
  std::optional<std::string> molecular_formula;                      // "MolecularFormula"
  std::optional<std::string> structural_formula;                     // "StructuralFormula"
  std::optional<std::string> structural_formula_path_and_file_name;  // "StructuralFormulaPathAndFileName"
  std::optional<std::string> smiles;                                 // "SMILES"
  std::optional<std::string> inchi;                                  // "InChI"
  std::optional<std::string> inchi_key;                              // "InChIKey"
  std::optional<double> molecular_weight;                            // "MolecularWeight"
  std::optional<CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentrationConcentration>
      concentration;                              // "Concentration"
  std::optional<GazetteNo> gazette_no;            // "gazetteNo"
  std::optional<std::string> use;                 // "Use"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct CompositionImpuritiesAndStabilizingAdditives {
  std::optional<bool> is_present;  // "isPresent"
  std::optional<std::vector<CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentration>>
      substances_and_concentration;               // "SubstancesAndConcentration"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct Composition {
  std::optional<std::string> composition_type;                // "CompositionType"
  std::optional<SubstanceIdentifiers> substance_identifiers;  // "SubstanceIdentifiers"
  std::optional<std::string> use;                             // "Use"
  std::optional<std::vector<CompositionCompositionAndConcentration>>
      composition_and_concentration;  // "CompositionAndConcentration"
  std::optional<CompositionImpuritiesAndStabilizingAdditives>
      impurities_and_stabilizing_additives;       // "ImpuritiesAndStabilizingAdditives"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The section's entry points for the sheet reader, the LLM reply reader and the writer.
inline std::optional<Composition> read_optional_composition(TextReader& r) {
  return read_optional_record_from_text<Composition>(r);
}
inline Result<Composition, ReadError> composition_from_value(Value v) {
  return record_from_value<Composition>(std::move(v));
}
inline Value write_composition(const Composition& rec) { return write_record_to_value(rec); }

}  // namespace trelvik
