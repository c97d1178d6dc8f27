#include "json/describe.hpp"

#include <cmath>

#include <unicode/uchar.h>

#include "json/number_digits.hpp"
#include "json/read_error.hpp"
#include "base/utf8.hpp"

namespace trelvik {

std::string ReadError::display() const {
  if (!has_position()) return message;
  return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

std::string invalid_type(const std::string& found, std::string_view expected) {
  return "invalid type: " + found + ", expected " + std::string(expected);
}
std::string invalid_value(const std::string& found, std::string_view expected) {
  return "invalid value: " + found + ", expected " + std::string(expected);
}
std::string invalid_length(std::size_t n, std::string_view expected) {
  return "invalid length " + std::to_string(n) + ", expected " + std::string(expected);
}

std::string describe_unsigned(std::uint64_t v) { return "integer `" + std::to_string(v) + "`"; }
std::string describe_signed(std::int64_t v) { return "integer `" + std::to_string(v) + "`"; }

std::string plain_float_text(double v) {
  // NaN and the infinities are named here, before the digit helpers see them.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  return plain_digits(shortest_digits(v));
}

std::string describe_float(double v) { return "floating point `" + plain_float_text(v) + "`"; }

namespace {

// Characters written as \u{hex} in a described string: those that do not print as
// themselves (controls, format, unassigned, private use, surrogates, line and
// paragraph separators, spaces other than U+0020) and combining grapheme extenders.
bool escape_in_description(char32_t c) {
  // U+0020 is a space separator and would otherwise be escaped below.
  if (c == U' ') return false;
  // Checked before the general category because combining marks fall in printable categories and,
  // left raw, would attach to the preceding character or quote.
  if (u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_GRAPHEME_EXTEND)) return true;
  switch (u_charType(static_cast<UChar32>(c))) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_UNASSIGNED:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
    case U_SPACE_SEPARATOR:
      return true;
    default:
      return false;
  }
}

}  // namespace

std::string describe_string(std::string_view s) {
  std::string out = "string \"";
  for_each_code_point(s, [&](char32_t c, std::string_view raw) {
    switch (c) {
      case U'"': out += "\\\""; return;
      case U'\\': out += "\\\\"; return;
      case U'\t': out += "\\t"; return;
      case U'\n': out += "\\n"; return;
      case U'\r': out += "\\r"; return;
      case U'\0': out += "\\0"; return;
      default: break;
    }
    if (escape_in_description(c)) {
      char buf[16];
      std::snprintf(buf, sizeof buf, "\\u{%x}", static_cast<unsigned>(c));
      out += buf;
    } else {
      out += raw;
    }
  });
  out += "\"";
  return out;
}

std::string describe_value(const Value& v) {
  switch (v.type()) {
    case Value::value_t::null: return "null";
    case Value::value_t::boolean: return v.get<bool>() ? "boolean `true`" : "boolean `false`";
    case Value::value_t::number_unsigned: return describe_unsigned(v.get<std::uint64_t>());
    case Value::value_t::number_integer: return describe_signed(v.get<std::int64_t>());
    case Value::value_t::number_float: return describe_float(v.get<double>());
    case Value::value_t::string: return describe_string(v.get_ref<const std::string&>());
    case Value::value_t::array: return "sequence";
    case Value::value_t::object: return "map";
    // Any other value type is also described as "map".
    default: return "map";
  }
}

}  // namespace trelvik
