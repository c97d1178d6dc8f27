/*
 * Declares the section 10 records: the section record with its description texts, plus two nested
 * records, one for hazardous reactions and one for decomposition products.
 */
#pragma once
// SDS section 10: stability and reactivity.
#include <optional>
#include <string>

#include "records/engine.hpp"
#include "records/lenient.hpp"
#include "records/shared.hpp"

namespace trelvik {

struct StabilityReactivityHazardousReactions {
  // This member is held directly rather than in std::optional like its siblings, so what absence
  // means is decided by LenientText.
  LenientText full_text;
  // Plain text, unlike the any-value "Flammability" of section 9.
  std::optional<std::string> flammability;
  std::optional<std::string> ignition_characteristics;
  std::optional<std::string> oxidizing_properties;
  std::optional<std::string> self_reactivity;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct StabilityReactivityHazardousDecompositionProducts {
  LenientText substance;
  LenientText condition;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

struct StabilityReactivity {
  std::optional<std::string> reactivity_description;
  std::optional<std::string> stability_description;
  std::optional<StabilityReactivityHazardousReactions> hazardous_reactions;
  std::optional<std::string> conditions_to_avoid;
  std::optional<std::string> materials_to_avoid;
  // This is one record, not a list of them, even though its key speaks of products in the plural.
  std::optional<StabilityReactivityHazardousDecompositionProducts>
      decomposition_products;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
