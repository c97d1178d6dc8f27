#pragma once
// The official gazette numbers of a composition entry under the two schemes keyed "CSCL"
// and "ISHA", each with the scheme's classes that apply to the substance.
#include <optional>
#include <string>
#include <vector>

#include "records/engine.hpp"
#include "records/record_name.hpp"
#include "records/shared.hpp"

namespace trelvik {

// The two schemes have one shape and differ in the key of their number list; their class
// records are twins. One type per scheme so that errors name their own record.
template <RecordNameLiteral Name>
struct GazetteNoClassificationOf {
  std::optional<std::string> classification_name;
  std::optional<bool> is_applicable;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using GazetteNoCSCLClassification = GazetteNoClassificationOf<"GazetteNoCSCLClassification">;
using GazetteNoISHAClassification = GazetteNoClassificationOf<"GazetteNoISHAClassification">;

template <RecordNameLiteral Name, RecordNameLiteral NumberKey, class Classification>
struct GazetteNoSchemeOf {
  std::optional<std::vector<std::string>> gazette_no;         // NumberKey
  std::optional<std::vector<Classification>> classification;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};
using GazetteNoCSCL = GazetteNoSchemeOf<"GazetteNoCSCL", "CsclGazetteNo", GazetteNoCSCLClassification>;
using GazetteNoISHA = GazetteNoSchemeOf<"GazetteNoISHA", "IshaGazetteNo", GazetteNoISHAClassification>;

struct GazetteNo {
  std::optional<GazetteNoCSCL> cscl;
  std::optional<GazetteNoISHA> isha;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
