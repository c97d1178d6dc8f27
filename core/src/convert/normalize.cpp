/*
 * Repairs a freshly extracted sheet in place in two independent steps. split_multivalue_strings
 * walks each composition entry down to its CAS text list and rebuilds only the lists where some
 * text holds a separator, using split_cas_texts. ensure_hazard_identification fills in a default
 * section 2 only when the sheet has none.
 */
#include "convert/normalize.hpp"

#include <algorithm>
#include <string>
#include <vector>

#include "base/unicode.hpp"

namespace trelvik {

namespace {

bool has_separator(std::string_view s) {
  return s.find_first_of(CAS_LIST_SEPARATORS) != std::string_view::npos;
}

// Each text is cut at every separator in turn, keeping the order of texts and of pieces. Example:
// "50-00-0, 64-17-5;" gives "50-00-0", then " 64-17-5" trimmed to "64-17-5", and the empty tail
// after ';' is dropped.
std::vector<std::string> split_cas_texts(const std::vector<std::string>& texts) {
  std::vector<std::string> out;
  for (const std::string& text : texts) {
    std::string_view rest = text;
    while (true) {
      const std::size_t cut = rest.find_first_of(CAS_LIST_SEPARATORS);
      const std::string_view piece = trim_white_space(rest.substr(0, cut));
      if (!piece.empty()) out.emplace_back(piece);
      if (cut == std::string_view::npos) break;
      // cut + 1 skips exactly one separator byte, so "\r\n" leaves an empty piece between the two
      // bytes, which the emptiness check drops.
      rest.remove_prefix(cut + 1);
    }
  }
  return out;
}

}  // namespace

void split_multivalue_strings(SdsRoot& sheet) {
  if (!sheet.composition || !sheet.composition->composition_and_concentration) return;
  for (auto& entry : *sheet.composition->composition_and_concentration) {
    if (!entry.substance_identifiers) continue;
    auto& identity = entry.substance_identifiers->substance_identity;
    if (!identity || !identity->cas_no || !identity->cas_no->full_text) continue;
    std::vector<std::string>& texts = *identity->cas_no->full_text;
    // Skipping here keeps a list without separators byte for byte: its texts are neither trimmed
    // nor stripped of blanks.
    if (std::none_of(texts.begin(), texts.end(), [](const std::string& t) { return has_separator(t); }))
      continue;
    texts = split_cas_texts(texts);
  }
}

void ensure_hazard_identification(SdsRoot& sheet) {
  if (sheet.hazard_identification) return;
  HazardIdentificationHazardLabelling labelling;
  labelling.signal_word = "N/A";
  labelling.hazard_statement.emplace();
  HazardIdentification section;
  section.hazard_labelling = std::move(labelling);
  sheet.hazard_identification = std::move(section);
}

}  // namespace trelvik
