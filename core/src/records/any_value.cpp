/*
 * Implements the AnyValueTextList field kind. Both readers funnel into one function that keeps
 * only texts, whatever the JSON kind. The writers emit a JSON array of strings, either as a Value
 * or as text.
 */
#include "records/any_value.hpp"

#include "json/write.hpp"

namespace trelvik {

std::optional<std::vector<std::string>> read_any_value_text_list(Value v) {
  std::vector<std::string> texts;
  if (v.is_string()) {
    auto& s = v.get_ref<std::string&>();
    if (!s.empty()) texts.push_back(std::move(s));
  } else if (v.is_array()) {
    for (auto& item : v.get_ref<Value::array_t&>()) {
      if (auto t = array_item_to_text(std::move(item))) texts.push_back(std::move(*t));
    }
  }
  // null, booleans, numbers and an object given directly carry no text of their own.
  if (texts.empty()) return std::nullopt;
  return texts;
}

std::optional<std::vector<std::string>> read_any_value_text_list(TextReader& r) {
  return read_any_value_text_list(r.parse_value());
}

// Reads *f unchecked, so it requires a present list.
Value FieldKind<AnyValueTextList>::write_value(const AnyValueTextList& f) {
  Value arr = Value::array();
  for (const auto& s : *f) arr.push_back(s);
  return arr;
}

// Builds the same array as write_value, quoting each text with append_json_string.
void FieldKind<AnyValueTextList>::write_text(const AnyValueTextList& f, std::string& out) {
  out.push_back('[');
  for (std::size_t i = 0; i < f->size(); ++i) {
    if (i) out.push_back(',');
    append_json_string(out, (*f)[i]);
  }
  out.push_back(']');
}

}  // namespace trelvik
