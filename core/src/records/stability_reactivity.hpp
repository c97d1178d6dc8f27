#pragma once
// SDS section 10: stability and reactivity.
#include <optional>
#include <string>

#include "records/engine.hpp"
#include "records/lenient.hpp"
#include "records/shared.hpp"

namespace trelvik {

struct StabilityReactivityHazardousReactions {
  LenientText full_text;                                   // "FullText"
  // Plain text, unlike the any-value "Flammability" of section 9.
  std::optional<std::string> flammability;                 // "Flammability"
  std::optional<std::string> ignition_characteristics;     // "IgnitionCharacteristics"
  std::optional<std::string> oxidizing_properties;         // "OxidizingProperties"
  std::optional<std::string> self_reactivity;              // "SelfReactivityAndExplosiveness"
  std::optional<AdditionalInfo> additional_info;           // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct StabilityReactivityHazardousDecompositionProducts {
  LenientText substance;                                   // "Substance"
  LenientText condition;                                   // "Condition"
  std::optional<AdditionalInfo> additional_info;           // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

struct StabilityReactivity {
  std::optional<std::string> reactivity_description;                               // "ReactivityDescription"
  std::optional<std::string> stability_description;                                // "StabilityDescription"
  std::optional<StabilityReactivityHazardousReactions> hazardous_reactions;        // "HazardousReactions"
  std::optional<std::string> conditions_to_avoid;                                  // "ConditionsToAvoid"
  std::optional<std::string> materials_to_avoid;                                   // "MaterialsToAvoid"
  std::optional<StabilityReactivityHazardousDecompositionProducts>
      decomposition_products;  // "HazardousDecompositionProducts"
  std::optional<AdditionalInfo> additional_info;                                   // "AdditionalInfo"
  static const RecordDesc& descriptor();
};

// The section of an LLM reply (the value is used up).
inline Result<StabilityReactivity, ReadError> stability_reactivity_from_value(Value v) {
  return record_from_value<StabilityReactivity>(std::move(v));
}

}  // namespace trelvik
