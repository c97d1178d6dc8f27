/*
 * Serializes the generic JSON value tree to text in a compact and an indented layout, and strips
 * empty values from it. append_compact and append_pretty recurse through arrays and objects and
 * hand every leaf to append_scalar. append_scalar uses append_json_string for strings and
 * append_float for floats; object keys also go through append_json_string. to_compact and
 * print_pretty each start from an empty string. prune_empty_values works on its own copy and
 * prunes each child before testing it, so a container that pruning empties is dropped as well.
 */
#include "json/write.hpp"

#include "json/number_format.hpp"
#include "base/unicode.hpp"

namespace trelvik {

void append_json_string(std::string& out, std::string_view s) {
  static const char* hex = "0123456789abcdef";
  out.push_back('"');
  std::size_t start = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    const char* esc = nullptr;
    switch (c) {
      case '"': esc = "\\\""; break;
      case '\\': esc = "\\\\"; break;
      case '\b': esc = "\\b"; break;
      case '\f': esc = "\\f"; break;
      case '\n': esc = "\\n"; break;
      case '\r': esc = "\\r"; break;
      case '\t': esc = "\\t"; break;
      default: break;
    }
    // Bytes from 0x20 up that need no escape, 0x7F and every non-ASCII byte included, are only
    // skipped here. The run since start is copied in one append once an escape is due, or at the
    // end.
    if (!esc && c >= 0x20) continue;
    out.append(s.substr(start, i - start));
    if (esc) {
      out += esc;
    } else {
      out += "\\u00";
      out.push_back(hex[c >> 4]);
      out.push_back(hex[c & 0xF]);
    }
    start = i + 1;
  }
  out.append(s.substr(start));
  out.push_back('"');
}

namespace {

void append_scalar(std::string& out, const Value& v) {
  switch (v.type()) {
    case Value::value_t::null: out += "null"; break;
    case Value::value_t::boolean: out += v.get<bool>() ? "true" : "false"; break;
    case Value::value_t::number_unsigned: out += std::to_string(v.get<std::uint64_t>()); break;
    case Value::value_t::number_integer: out += std::to_string(v.get<std::int64_t>()); break;
    case Value::value_t::number_float: append_float(out, v.get<double>()); break;
    case Value::value_t::string: append_json_string(out, v.get_ref<const std::string&>()); break;
    // Any other kind, such as binary, is written as null.
    default: out += "null"; break;
  }
}

void append_pretty(std::string& out, const Value& v, std::size_t depth) {
  if (v.is_array()) {
    // An empty container stays on one line instead of an opening line with nothing inside it.
    if (v.empty()) {
      out += "[]";
      return;
    }
    out += "[\n";
    bool first = true;
    for (const auto& e : v) {
      if (!first) out += ",\n";
      first = false;
      // Elements sit two spaces deeper than their brackets. At depth 1, elements get 4 spaces and
      // the closing bracket gets 2.
      out.append((depth + 1) * 2, ' ');
      append_pretty(out, e, depth + 1);
    }
    out.push_back('\n');
    out.append(depth * 2, ' ');
    out.push_back(']');
  } else if (v.is_object()) {
    if (v.empty()) {
      out += "{}";
      return;
    }
    out += "{\n";
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!first) out += ",\n";
      first = false;
      out.append((depth + 1) * 2, ' ');
      append_json_string(out, it.key());
      out += ": ";
      append_pretty(out, it.value(), depth + 1);
    }
    out.push_back('\n');
    out.append(depth * 2, ' ');
    out.push_back('}');
  } else {
    append_scalar(out, v);
  }
}

bool is_empty_value(const Value& v) {
  switch (v.type()) {
    case Value::value_t::null: return true;
    case Value::value_t::string: return is_blank(v.get_ref<const std::string&>());
    case Value::value_t::array:
    case Value::value_t::object: return v.empty();
    default: return false;
  }
}

void prune_in_place(Value& v) {
  if (v.is_array()) {
    auto& arr = v.get_ref<Value::array_t&>();
    std::size_t kept = 0;
    for (std::size_t i = 0; i < arr.size(); ++i) {
      // The child is pruned first, so [[null]] turns its inner array into [] and then drops it.
      prune_in_place(arr[i]);
      if (!is_empty_value(arr[i])) {
        // Survivors are packed to the front, and kept counts them. For [null, 1, ""], the 1 moves
        // to index 0 and the array is resized to 1. The check avoids moving an element onto
        // itself.
        if (kept != i) arr[kept] = std::move(arr[i]);
        ++kept;
      }
    }
    arr.resize(kept);
  } else if (v.is_object()) {
    auto& obj = v.get_ref<Value::object_t&>();
    for (auto it = obj.begin(); it != obj.end();) {
      prune_in_place(it->second);
      if (is_empty_value(it->second)) {
        // erase returns the next member, so the loop goes on without using an invalidated
        // iterator.
        it = obj.erase(it);
      } else {
        ++it;
      }
    }
  }
}

}  // namespace

void append_compact(std::string& out, const Value& v) {
  if (v.is_array()) {
    out.push_back('[');
    bool first = true;
    for (const auto& e : v) {
      if (!first) out.push_back(',');
      first = false;
      append_compact(out, e);
    }
    out.push_back(']');
  } else if (v.is_object()) {
    out.push_back('{');
    bool first = true;
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (!first) out.push_back(',');
      first = false;
      append_json_string(out, it.key());
      out.push_back(':');
      append_compact(out, it.value());
    }
    out.push_back('}');
  } else {
    append_scalar(out, v);
  }
}

std::string to_compact(const Value& v) {
  std::string out;
  append_compact(out, v);
  return out;
}

std::string print_pretty(const Value& v) {
  std::string out;
  out.reserve(128);
  append_pretty(out, v, 0);
  return out;
}

// The top value is never removed, even when pruning leaves it empty: {"a": null} becomes {}.
Value prune_empty_values(Value v) {
  prune_in_place(v);
  return v;
}

}  // namespace trelvik
