#pragma once
// The system prompt of the section requests: the model's role, the document's language
// and section headings, the target country's rules, the output rules, the format's
// odd-looking key names and an example sheet with the exact key names.
#include <optional>
#include <string>
#include <string_view>

#include "base/options.hpp"

namespace trelvik {

// Pure; equal arguments give equal text. `language` is the caller's setting (Auto
// included), `country` the conversion's country after defaulting.
std::string build_system_prompt(SourceLanguage language, std::optional<TargetCountry> country);

// The pieces, for tests and for callers that show them.
std::string_view section_heading_line(SourceLanguage language);    // without its line feed
std::string_view country_prompt_rules(std::optional<TargetCountry> country);  // "" or a block ending in "\n"
extern const std::string_view ODD_KEY_NAMES_NOTE;
extern const std::string_view SCHEMA_EXAMPLE_PROMPT;

}  // namespace trelvik
