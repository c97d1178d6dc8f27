/*
 * Declares the section 3 record structs, every member optional, each with a static descriptor()
 * defined in composition.cpp. Composition holds a list of component entries and the impurities
 * block, which holds a list of impurity entries. The two entry structs share every member but
 * ghs_info. Their concentrations use one wrapper template told apart by its name literal.
 */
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
  std::optional<NumericRangeWithUnitAndQualifier> numeric_range;
  static const RecordDesc& descriptor();
};
using CompositionCompositionAndConcentrationConcentration =
    CompositionConcentrationOf<"CompositionCompositionAndConcentrationConcentration">;
using CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentrationConcentration =
    CompositionConcentrationOf<"CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentrationConcentration">;

// One component of the product.
struct CompositionCompositionAndConcentration {
  std::optional<SubstanceIdentifiers> substance_identifiers;
  std::optional<std::string> molecular_formula;
  std::optional<std::string> structural_formula;
  std::optional<std::string> structural_formula_path_and_file_name;
  std::optional<std::string> smiles;
  std::optional<std::string> inchi;
  std::optional<std::string> inchi_key;
  // Held as a number, unlike the text members around it.
  std::optional<double> molecular_weight;
  // Each entry type has its own concentration type, so their descriptors carry different record
  // names.
  std::optional<CompositionCompositionAndConcentrationConcentration> concentration;
  std::optional<GazetteNo> gazette_no;
  std::optional<std::string> use;
  std::optional<std::string> ghs_info;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

// One impurity or stabilising additive: a component entry without "GHSinfo".
struct CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentration {
  std::optional<SubstanceIdentifiers> substance_identifiers;
  std::optional<std::string> molecular_formula;
  std::optional<std::string> structural_formula;
  std::optional<std::string> structural_formula_path_and_file_name;
  std::optional<std::string> smiles;
  std::optional<std::string> inchi;
  std::optional<std::string> inchi_key;
  std::optional<double> molecular_weight;
  std::optional<CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentrationConcentration>
      concentration;
  std::optional<GazetteNo> gazette_no;
  std::optional<std::string> use;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct CompositionImpuritiesAndStabilizingAdditives {
  // optional<bool> keeps "not given" apart from false.
  std::optional<bool> is_present;
  std::optional<std::vector<CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentration>>
      substances_and_concentration;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct Composition {
  std::optional<std::string> composition_type;
  std::optional<SubstanceIdentifiers> substance_identifiers;
  std::optional<std::string> use;
  // An absent list and a present empty list are distinct states.
  std::optional<std::vector<CompositionCompositionAndConcentration>>
      composition_and_concentration;
  std::optional<CompositionImpuritiesAndStabilizingAdditives>
      impurities_and_stabilizing_additives;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
