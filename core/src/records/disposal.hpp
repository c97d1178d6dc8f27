/*
 * Declares the section 13 record: a lenient full text, optional text lists for product and
 * packaging waste, and additional info.
 */
#pragma once
// SDS section 13: disposal considerations.
#include <optional>
#include <string>
#include <vector>

#include "records/shared.hpp"

namespace trelvik {

struct DisposalConsiderations {
  LenientText full_text;
  std::optional<std::vector<std::string>> product_waste;
  std::optional<std::vector<std::string>> packaging_waste;
  std::optional<AdditionalInfo> additional_info;
  static const RecordDesc& descriptor();
};

}  // namespace trelvik
