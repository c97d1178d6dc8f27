/*
 * Parses the caller's text as an SDS sheet and gives the validator's findings as pretty JSON; a
 * read failure gives the reader's display text instead.
 */
#include "convert/validate_json.hpp"

#include "checks/findings.hpp"
#include "records/root.hpp"

namespace trelvik {

Result<std::string, std::string> validate_json_text(std::string_view json_text) {
  auto root = parse_sds_root(json_text);
  if (!root) return Err{root.error().display()};
  return write_findings_pretty(validate_to_findings(root.value()));
}

}  // namespace trelvik
