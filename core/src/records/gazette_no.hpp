#pragma once
// The official gazette numbers of a composition entry under the two schemes keyed "CSCL"
// and "ISHA", each with the scheme's classes that apply to the substance.
#include <optional>
#include <string>
#include <vector>

#include "records/engine.hpp"
#include "records/shared.hpp"

namespace trelvik::records {

// The two schemes have one shape and differ in the key of their number list; their class
// records are twins. One type per scheme so that errors name their own record.
enum class GazetteScheme { Cscl, Isha };

template <GazetteScheme Scheme>
struct GazetteNoClassificationOf {
  std::optional<std::string> classification_name;  // "ClassificationName"
  std::optional<bool> is_applicable;               // "isApplicable"
  std::optional<AdditionalInfo> additional_info;   // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using GazetteNoCSCLClassification = GazetteNoClassificationOf<GazetteScheme::Cscl>;
using GazetteNoISHAClassification = GazetteNoClassificationOf<GazetteScheme::Isha>;

template <GazetteScheme Scheme>
struct GazetteNoSchemeOf {
  // "CsclGazetteNo" under CSCL, "IshaGazetteNo" under ISHA
  std::optional<std::vector<std::string>> gazette_no;
  std::optional<std::vector<GazetteNoClassificationOf<Scheme>>> classification;  // "Classification"
  std::optional<AdditionalInfo> additional_info;                                 // "AdditionalInfo"
  static const RecordDesc& descriptor();
};
using GazetteNoCSCL = GazetteNoSchemeOf<GazetteScheme::Cscl>;
using GazetteNoISHA = GazetteNoSchemeOf<GazetteScheme::Isha>;

struct GazetteNo {
  std::optional<GazetteNoCSCL> cscl;              // "CSCL"
  std::optional<GazetteNoISHA> isha;              // "ISHA"
  std::optional<AdditionalInfo> additional_info;  // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

}  // namespace trelvik::records
