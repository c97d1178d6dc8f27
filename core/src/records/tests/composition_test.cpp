// Section 3 records: the composition and its entries, the impurities and stabilising
// additives, the concentration wrappers and the gazette numbers, on both reading roads
// and through the value writer.
#include <gtest/gtest.h>

#include <string>

#include "records/composition.hpp"
#include "records/tests/record_roads.hpp"

using namespace record_roads;

namespace {
using Entry = CompositionCompositionAndConcentration;
using Impurities = CompositionImpuritiesAndStabilizingAdditives;
using ImpurityEntry = CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentration;
}  // namespace

// One fully populated section, given once by keys and once positionally, must write back to the
// same keyed form on both roads.
TEST(Composition, EveryKeyRoundTripsInBothForms) {
  const char* full =
      R"({"AdditionalInfo":{"ItemName":"s"},"CompositionAndConcentration":[{"AdditionalInfo":{},"Concentration":)"
      R"({"NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":99.5},"Unit":"%"}},"GHSinfo":"g","InChI":"i",)"
      R"("InChIKey":"k","MolecularFormula":"C2H5OH","MolecularWeight":46.07,"SMILES":"CCO","StructuralFormula":"sf",)"
      R"("StructuralFormulaPathAndFileName":"p","SubstanceIdentifiers":{"CBI":false},"Use":"u","gazetteNo":)"
      R"({"AdditionalInfo":{},"CSCL":{"AdditionalInfo":{},"Classification":[{"AdditionalInfo":{},)"
      R"("ClassificationName":"c","isApplicable":true}],"CsclGazetteNo":["2-202"]},"ISHA":{"AdditionalInfo":{},)"
      R"("Classification":[{"ClassificationName":"d","isApplicable":false}],"IshaGazetteNo":["x"]}}}],)"
      R"("CompositionType":"単一物質","ImpuritiesAndStabilizingAdditives":{"AdditionalInfo":{},)"
      R"("SubstancesAndConcentration":[{"AdditionalInfo":{},"Concentration":{"NumericRangeWithUnitAndQualifier":)"
      R"({"LowerValue":{"Value":1.0}}},"InChI":"i","InChIKey":"k","MolecularFormula":"m","MolecularWeight":1.5,)"
      R"("SMILES":"s","StructuralFormula":"sf","StructuralFormulaPathAndFileName":"p","SubstanceIdentifiers":{},)"
      R"("Use":"u","gazetteNo":{}}],"isPresent":true},"SubstanceIdentifiers":{},"Use":"u"})";
  // Slot order traced from the expected output. The section is CompositionType,
  // SubstanceIdentifiers, Use, CompositionAndConcentration, ImpuritiesAndStabilizingAdditives,
  // AdditionalInfo. An entry is SubstanceIdentifiers, MolecularFormula, StructuralFormula, the
  // file path, SMILES, InChI, InChIKey, MolecularWeight, Concentration, gazetteNo, Use, GHSinfo,
  // AdditionalInfo. The impurity entry has the same slots without GHSinfo.
  const char* positional =
      R"(["単一物質",{},"u",[[{"CBI":false},"C2H5OH","sf","p","CCO","i","k",46.07,)"
      R"([[{"Value":99.5},null,null,"%",null]],[[["2-202"],[["c",true,{}]],{}],[["x"],[["d",false,null]],{}],{}],)"
      R"("u","g",{}]],[true,[[{},"m","sf","p","s","i","k",1.5,[{"LowerValue":[null,1]}],{},"u",{}]],{}],)"
      R"({"ItemName":"s"}])";
  // Each pair is an input and its single expected outcome on both roads. The positional LowerValue
  // [null,1] comes back as {"Value":1.0}, so the value sits in the second slot.
  check_roads<Composition>({{full, full}, {positional, full}});
}

// Keys that differ only in case or by a trailing "s" are unknown and skipped, so the fourth case
// reads as an empty section. An empty list read positionally is kept and written.
TEST(Composition, SectionRoot) {
  // nulls(7) splits the two roads. Six nulls fill the section, and the seventh starts at column 32
  // ("[" plus six "null," is 31 characters), where the text reader reports trailing characters.
  // The value reader instead sees a seven-item array and reports its length.
  check_roads<Composition>({
      {"{}", "{}"},
      {R"({"CompositionType":"混合物","CompositionAndConcentration":[{"Use":"a"},{"Use":"b"}]})",
       R"({"CompositionAndConcentration":[{"Use":"a"},{"Use":"b"}],"CompositionType":"混合物"})"},
      {R"(["t",null,null,[],null,null])", R"({"CompositionAndConcentration":[],"CompositionType":"t"})"},
      {R"({"compositionType":"x","CompositionAndConcentrations":[]})", "{}"},
      {"null", "invalid type: null, expected struct Composition at line 1 column 4"},
      {R"("x")", "invalid type: string \"x\", expected struct Composition at line 1 column 3"},
      {"[]", "invalid length 0, expected struct Composition with 6 elements at line 1 column 2"},
      {nulls(7), "trailing characters at line 1 column 32", "invalid length 7, expected fewer elements in array"},
      {R"({"CompositionAndConcentration":{"Use":"a"}})", "invalid type: map, expected a sequence at line 1 column 31"},
      {R"({"CompositionAndConcentration":[{},null]})",
       "invalid type: null, expected struct CompositionCompositionAndConcentration at line 1 column 39"},
      // The text road stops at the first bad field in the document, the value road at the
      // first in ascending key order.
      {R"({"SubstanceIdentifiers":"x","CompositionAndConcentration":"y"})",
       "invalid type: string \"x\", expected struct SubstanceIdentifiers at line 1 column 27",
       "invalid type: string \"y\", expected a sequence"},
      {R"({"CompositionAndConcentration":[{},{},{"MolecularWeight":"46"}],"Use":"u"})",
       "invalid type: string \"46\", expected f64 at line 1 column 61"},
  });
}

// MolecularWeight is a strict f64. Integers widen (46 becomes 46.0, 1e20 prints as 1e+20) and
// negatives pass, but strings, maps and booleans fail. String members take neither numbers nor
// arrays. A duplicate key fails on the text road and keeps the last value on the value road.
TEST(Composition, Entries) {
  // nulls(12) is one short of the 13 slots. Its error points at the closing bracket, column 61:
  // "[" plus twelve nulls and eleven commas comes to 60 characters before it.
  check_roads<Entry>({
      {R"({"MolecularWeight":46})", R"({"MolecularWeight":46.0})"},
      {R"({"MolecularWeight":-1,"GHSinfo":"g","Use":""})", R"({"GHSinfo":"g","MolecularWeight":-1.0,"Use":""})"},
      {R"({"MolecularWeight":1e20})", R"({"MolecularWeight":1e+20})"},
      {R"({"GazetteNo":{"CSCL":{}},"GHSInfo":"a","ghsinfo":"b","smiles":"c"})", "{}"},
      {nulls(13), "{}"},
      {nulls(12),
       "invalid length 12, expected struct CompositionCompositionAndConcentration with 13 elements at line 1 column 61"},
      {nulls(14), "trailing characters at line 1 column 67", "invalid length 14, expected fewer elements in array"},
      {R"({"MolecularWeight":"46.07"})", "invalid type: string \"46.07\", expected f64 at line 1 column 26"},
      {R"({"MolecularWeight":{"ExactValue":{"Value":46}}})", "invalid type: map, expected f64 at line 1 column 19"},
      {R"({"MolecularWeight":true})", "invalid type: boolean `true`, expected f64 at line 1 column 23"},
      {R"({"Use":["a","b"]})", "invalid type: sequence, expected a string at line 1 column 7"},
      {R"({"SMILES":5})", "invalid type: integer `5`, expected a string at line 1 column 11"},
      {R"({"Use":1,"Concentration":"x"})", "invalid type: integer `1`, expected a string at line 1 column 8",
       "invalid type: string \"x\", expected struct CompositionCompositionAndConcentrationConcentration"},
      {R"({"gazetteNo":5,"Use":5})", "invalid type: integer `5`, expected struct GazetteNo at line 1 column 14",
       "invalid type: integer `5`, expected a string"},
      {R"({"Use":"a","Use":"b"})", "duplicate field `Use` at line 1 column 16", R"({"Use":"b"})"},
  });
}

// Concentration is a one-slot wrapper around the range. Read by keys it knows only
// NumericRangeWithUnitAndQualifier, so the range's own keys at its level are skipped. Read
// positionally, its single slot is the range itself, which is how [{"ExactValue":...}] lands under
// that key.
TEST(Composition, Concentrations) {
  // Null means absent, but {} and [null] both give an empty wrapper that is still written. An
  // empty array fails the one-slot length, and a second slot is trailing text on the text road.
  check_roads<Entry>({
      {R"({"Concentration":null})", "{}"},
      {R"({"Concentration":{}})", R"({"Concentration":{}})"},
      {R"({"Concentration":[null]})", R"({"Concentration":{}})"},
      // The range's own keys one level too high are unknown to the wrapper.
      {R"({"Concentration":{"ExactValue":{"Value":5},"Unit":"%"}})", R"({"Concentration":{}})"},
      {R"({"Concentration":[{"ExactValue":{"Value":5},"Unit":"%"}]})",
       R"({"Concentration":{"NumericRangeWithUnitAndQualifier":{"ExactValue":{"Value":5.0},"Unit":"%"}}})"},
      {R"({"Concentration":[{"NumericRangeWithUnitAndQualifier":{}}]})",
       R"({"Concentration":{"NumericRangeWithUnitAndQualifier":{}}})"},
      {R"({"Concentration":[]})",
       "invalid length 0, expected struct CompositionCompositionAndConcentrationConcentration with 1 element at line "
       "1 column 19"},
      {R"({"Concentration":[null,null]})", "trailing characters at line 1 column 24",
       "invalid length 2, expected fewer elements in array"},
      {R"({"Concentration":99.5})",
       "invalid type: floating point `99.5`, expected struct CompositionCompositionAndConcentrationConcentration at "
       "line 1 column 21"},
  });
  // Impurity entries use their own wrapper type, named in its errors, under the same rules.
  check_roads<ImpurityEntry>({
      {R"({"Concentration":[]})",
       "invalid length 0, expected struct "
       "CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentrationConcentration with 1 element at line "
       "1 column 19"},
      {R"({"Concentration":"x"})",
       "invalid type: string \"x\", expected struct "
       "CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentrationConcentration at line 1 column 20"},
  });
}

// The flag is spelled isPresent, so IsPresent is skipped. GHSinfo is skipped too, because impurity
// entries have no such member. The flag is a strict boolean: neither "true" nor 0 is taken.
TEST(Composition, ImpuritiesAndStabilizingAdditives) {
  // Three slots: isPresent, SubstancesAndConcentration, AdditionalInfo. One element fails at its
  // closing bracket, and a fourth is trailing on the text road.
  check_roads<Impurities>({
      {R"({"isPresent":false})", R"({"isPresent":false})"},
      {R"([true,[],null])", R"({"SubstancesAndConcentration":[],"isPresent":true})"},
      {R"({"IsPresent":true,"SubstancesAndConcentration":[{"GHSinfo":"x","Use":"u"}]})",
       R"({"SubstancesAndConcentration":[{"Use":"u"}]})"},
      {R"({"isPresent":"true"})", "invalid type: string \"true\", expected a boolean at line 1 column 19"},
      {R"({"isPresent":0})", "invalid type: integer `0`, expected a boolean at line 1 column 14"},
      {"[true]",
       "invalid length 1, expected struct CompositionImpuritiesAndStabilizingAdditives with 3 elements at line 1 "
       "column 6"},
      {"[true,null,null,null]", "trailing characters at line 1 column 17",
       "invalid length 4, expected fewer elements in array"},
      {R"({"isPresent":"no","SubstancesAndConcentration":5})",
       "invalid type: string \"no\", expected a boolean at line 1 column 17",
       "invalid type: integer `5`, expected a sequence"},
  });
  // Twelve slots. nulls(12) reads as empty, the thirteenth null starts at column 62 for the text
  // road, and nulls(11) ends at its bracket in column 56.
  check_roads<ImpurityEntry>({
      {nulls(12), "{}"},
      {nulls(13), "trailing characters at line 1 column 62",
       "invalid length 13, expected fewer elements in array"},
      {nulls(11),
       "invalid length 11, expected struct CompositionImpuritiesAndStabilizingAdditivesSubstancesAndConcentration "
       "with 12 elements at line 1 column 56"},
  });
}

// CSCL and ISHA each know only their own gazette-number key, so CsclGazetteNo under ISHA is
// dropped. Classifications read by keys or as [name, isApplicable, AdditionalInfo], and a null
// flag leaves an empty entry that is still written.
TEST(Composition, GazetteNumbers) {
  // In the last case the text road fails at ISHA, met first in the text. The value road fails at
  // AdditionalInfo, which sorts before ISHA.
  check_roads<GazetteNo>({
      {R"({"CSCL":{"CsclGazetteNo":["X"]}})", R"({"CSCL":{"CsclGazetteNo":["X"]}})"},
      {R"({"CSCL":{"CsclGazetteNo":[""],"Classification":[]}})",
       R"({"CSCL":{"Classification":[],"CsclGazetteNo":[""]}})"},
      {R"({"ISHA":{"CsclGazetteNo":["X"]},"CSCl":{},"isha":{}})", R"({"ISHA":{}})"},
      {R"({"ISHA":{"Classification":[["A",true,null],{"isApplicable":null}]}})",
       R"({"ISHA":{"Classification":[{"ClassificationName":"A","isApplicable":true},{}]}})"},
      {nulls(3), "{}"},
      {"[]", "invalid length 0, expected struct GazetteNo with 3 elements at line 1 column 2"},
      {R"(["X"])", "invalid type: string \"X\", expected struct GazetteNoCSCL at line 1 column 4"},
      {R"("X")", "invalid type: string \"X\", expected struct GazetteNo at line 1 column 3"},
      {"[null,null,null,null]", "trailing characters at line 1 column 17",
       "invalid length 4, expected fewer elements in array"},
      {R"({"CSCL":{"CsclGazetteNo":"X"}})", "invalid type: string \"X\", expected a sequence at line 1 column 28"},
      {R"({"CSCL":["X"]})", "invalid type: string \"X\", expected a sequence at line 1 column 12"},
      {R"({"ISHA":{"IshaGazetteNo":[1]}})", "invalid type: integer `1`, expected a string at line 1 column 27"},
      {R"({"CSCL":{"Classification":{"ClassificationName":"A"}}})",
       "invalid type: map, expected a sequence at line 1 column 26"},
      {R"({"CSCL":{"Classification":[{"isApplicable":"true"}]}})",
       "invalid type: string \"true\", expected a boolean at line 1 column 49"},
      {R"({"CSCL":{"Classification":[["A",true]]}})",
       "invalid length 2, expected struct GazetteNoCSCLClassification with 3 elements at line 1 column 37"},
      {R"({"ISHA":{"Classification":[["A",true]]}})",
       "invalid length 2, expected struct GazetteNoISHAClassification with 3 elements at line 1 column 37"},
      {R"({"ISHA":{"Classification":[null]}})",
       "invalid type: null, expected struct GazetteNoISHAClassification at line 1 column 31"},
      {R"({"CSCL":{"CsclGazetteNo":["X"],"CsclGazetteNo":["Y"]}})",
       "duplicate field `CsclGazetteNo` at line 1 column 46", R"({"CSCL":{"CsclGazetteNo":["Y"]}})"},
      {R"({"ISHA":5,"AdditionalInfo":5})", "invalid type: integer `5`, expected struct GazetteNoISHA at line 1 column 9",
       "invalid type: integer `5`, expected struct AdditionalInfo"},
  });
}
