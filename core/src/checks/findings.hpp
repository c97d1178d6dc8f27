#pragma once
// Findings: the validator's lines as structured records (level, rule, message) and their
// JSON array text, as `validate_json` returns them.
#include <string>
#include <string_view>
#include <vector>

#include "records/root.hpp"

namespace trelvik {

struct Finding {
  std::string level;    // "HIGH" or "MED" for tagged lines, "WARN" for the others
  std::string rule;     // the rule tag, or "STRUCTURAL" for an untagged line
  std::string message;  // the line without its tags

  friend bool operator==(const Finding&, const Finding&) = default;
};

// One line as a finding. Two leading tags "[L][R] text" give level L and rule R; one tag
// "[R] text" gives level "WARN" and rule R; anything else level "WARN", rule "STRUCTURAL"
// and the whole line, untouched, as message. Never fails.
Finding parse_finding(std::string_view line);

// The validator's lines over the sheet, one finding each, in order.
std::vector<Finding> validate_to_findings(const SdsRoot& root);

// The findings as a JSON array with a two-space indent, members "level", "rule",
// "message" in that order, non-ASCII written as it is; "[]" when there are none. No final
// line break.
std::string write_findings_pretty(const std::vector<Finding>& findings);

}  // namespace trelvik
