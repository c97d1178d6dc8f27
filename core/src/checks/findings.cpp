/*
 * Turns each validator line into a Finding by reading its leading bracket tags, and writes a list
 * of findings as indented JSON text; validate_to_findings chains both steps for one sheet.
 */
#include "checks/findings.hpp"

#include "checks/validator.hpp"
#include "json/write.hpp"
#include "base/unicode.hpp"

namespace trelvik {
namespace {

// Byte length of the character that starts `s` (1 for a stray byte).
std::size_t first_char_length(std::string_view s) {
  std::size_t pos = 0;
  next_utf8(s, pos);
  return pos;
}

}  // namespace

Finding parse_finding(std::string_view line) {
  // close is the first ']' anywhere in the line; with '[' at the front it is at least 1, so
  // first_tag is the text between the first pair of brackets.
  const std::size_t close = line.find(']');
  if (line.empty() || line.front() != '[' || close == std::string_view::npos) {
    return Finding{"WARN", "STRUCTURAL", std::string(line)};
  }
  const std::string_view first_tag = line.substr(1, close - 1);
  std::string_view rest = line.substr(close + 1);

  // The second tag must follow the first with no gap: "[HIGH][CAS] x" gives HIGH, CAS and "x",
  // while "[HIGH] [CAS] x" takes the one-tag path and gives WARN, HIGH and "[CAS] x".
  const std::size_t second_close = rest.find(']');
  if (!rest.empty() && rest.front() == '[' && second_close != std::string_view::npos) {
    std::string_view message = rest.substr(second_close + 1);
    // Every tagged line has one space after its tags; drop it, whatever it is.
    if (!message.empty()) message.remove_prefix(first_char_length(message));
    return Finding{std::string(first_tag), std::string(rest.substr(1, second_close - 1)),
                   std::string(trim_white_space(message))};
  }

  while (!rest.empty() && rest.front() == ']') rest.remove_prefix(1);
  return Finding{"WARN", std::string(first_tag), std::string(trim_white_space(rest))};
}

std::vector<Finding> validate_to_findings(const SdsRoot& root) {
  std::vector<Finding> findings;
  for (const std::string& line : validate_datasheet(root)) findings.push_back(parse_finding(line));
  return findings;
}

std::string write_findings_pretty(const std::vector<Finding>& findings) {
  if (findings.empty()) return "[]";
  std::string out = "[";
  bool first = true;
  for (const Finding& f : findings) {
    // The separator goes before every object but the first, so no trailing comma is written.
    out += first ? "\n  {\n" : ",\n  {\n";
    first = false;
    out += "    \"level\": ";
    append_json_string(out, f.level);
    out += ",\n    \"rule\": ";
    append_json_string(out, f.rule);
    out += ",\n    \"message\": ";
    append_json_string(out, f.message);
    out += "\n  }";
  }
  out += "\n]";
  return out;
}

}  // namespace trelvik
