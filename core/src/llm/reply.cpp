#include "llm/reply.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <type_traits>
#include <utility>

#include "base/unicode.hpp"
#include "base/utf8.hpp"
#include "json/text_reader.hpp"
#include "llm/merge.hpp"
#include "llm/repair.hpp"
#include "llm/reply_budget.hpp"
#include "records/engine.hpp"
#include "records/list_entry_budget.hpp"

namespace trelvik {
namespace {

// Members whose array of texts is joined into one text.
const std::string JOINED_TEXT_KEYS[] = {"FullText",          "Substance",         "ReactivityDescription",
                                        "StabilityDescription", "ConditionsToAvoid", "MaterialsToAvoid"};
// Members whose object is replaced by its text.
const std::string FLATTENED_TEXT_KEYS[] = {"Colour", "Odour", "PhysicalState"};

template <class T>
struct IsVector : std::false_type {};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {};

void join_text_array(Value& member) {
  if (!member.is_array() || member.empty()) return;
  for (const Value& e : member) {
    if (!e.is_string()) return;
  }
  std::string joined;
  bool first = true;
  for (const Value& e : member) {
    const auto& s = e.get_ref<const std::string&>();
    if (s.empty()) continue;
    if (!first) joined.push_back('\n');
    first = false;
    joined += s;
  }
  member = std::move(joined);
}

std::optional<std::string> leaf_text(const Value& v) {
  if (v.is_string()) {
    const auto& s = v.get_ref<const std::string&>();
    if (is_blank(s)) return std::nullopt;
    return s;
  }
  if (v.is_array()) {
    std::optional<std::string> out;
    for (const Value& e : v) {
      if (!e.is_string()) continue;
      const auto& s = e.get_ref<const std::string&>();
      if (is_blank(s)) continue;
      if (out) {
        out->push_back('\n');
        *out += s;
      } else {
        out = s;
      }
    }
    return out;
  }
  return std::nullopt;
}

// The member for a section: its exact key, else the first key (in byte order) equal to it
// but for ASCII letter case, as models also write "identification".
Value::object_t::iterator find_section(Value::object_t& obj, std::string_view key) {
  auto it = obj.find(std::string(key));
  if (it != obj.end()) return it;
  for (it = obj.begin(); it != obj.end(); ++it)
    if (ascii_iequals(it->first, key)) return it;
  return obj.end();
}

}  // namespace

std::optional<std::string> value_to_text(const Value& value) {
  // Depth-first over the candidates, "FullText" before "AdditionalInfo"."FullText": the
  // first candidate that is not an object and gives a text is the answer. An explicit
  // stack keeps deep trees off the call stack; every node is visited at most once.
  std::vector<const Value*> stack{&value};
  while (!stack.empty()) {
    const Value* v = stack.back();
    stack.pop_back();
    if (!v->is_object()) {
      if (auto t = leaf_text(*v)) return t;
      continue;
    }
    const auto& obj = v->get_ref<const Value::object_t&>();
    if (auto ai = obj.find("AdditionalInfo"); ai != obj.end() && ai->second.is_object()) {
      const auto& inner = ai->second.get_ref<const Value::object_t&>();
      if (auto ft = inner.find("FullText"); ft != inner.end()) stack.push_back(&ft->second);
    }
    if (auto ft = obj.find("FullText"); ft != obj.end()) stack.push_back(&ft->second);
  }
  return std::nullopt;
}

void normalize_llm_value(Value& value, bool inside_additional_info) {
  // A parent is rewritten before its members are visited, as the flattening reads a
  // member's text before that member is normalised itself.
  std::vector<std::pair<Value*, bool>> stack{{&value, inside_additional_info}};
  while (!stack.empty()) {
    auto [v, inside] = stack.back();
    stack.pop_back();
    if (v->is_array()) {
      for (Value& e : *v) stack.emplace_back(&e, inside);
      continue;
    }
    if (!v->is_object()) continue;
    auto& obj = v->get_ref<Value::object_t&>();
    if (!inside) {
      for (const std::string& key : JOINED_TEXT_KEYS) {
        if (auto it = obj.find(key); it != obj.end()) join_text_array(it->second);
      }
      for (const std::string& key : FLATTENED_TEXT_KEYS) {
        auto it = obj.find(key);
        if (it == obj.end() || !it->second.is_object()) continue;
        if (auto t = value_to_text(it->second)) it->second = std::move(*t);
      }
    }
    for (auto& [key, member] : obj) stack.emplace_back(&member, key == "AdditionalInfo");
  }
}

Result<Value, ReadError> parse_with_repairs(std::string_view s, bool cut) {
  // A text over the value budget stays over it after any repair: no further attempt.
  const auto done = [](const Result<Value, ReadError>& r) { return r.ok() || r.error().too_large; };
  const auto close = [cut](std::string_view t) {
    return cut ? repair_json_structure(drop_cut_tail(t)) : repair_json_structure(t);
  };
  auto r = parse_json_value(s, MAX_REPLY_JSON_VALUES);
  if (done(r)) return r;
  r = parse_json_value(close(s), MAX_REPLY_JSON_VALUES);
  if (done(r)) return r;
  r = parse_json_value(close(escape_stray_quotes(s)), MAX_REPLY_JSON_VALUES);
  if (done(r)) return r;
  r = parse_json_value(close(escape_stray_quotes(repair_bracket_mismatch(s))), MAX_REPLY_JSON_VALUES);
  if (done(r)) return r;
  return parse_json_value(close(escape_stray_quotes(repair_bracket_mismatch(insert_missing_commas(s)))),
                          MAX_REPLY_JSON_VALUES);
}

namespace {

// The try after the five attempts found nothing in `s`: the first object alone (whatever
// stands before and after it, a leading byte-order mark included, dropped), raw control
// characters in its strings escaped, then the five attempts again. Only an object counts.
std::optional<Value> parse_first_object(std::string_view s, bool cut) {
  const std::string_view object = first_object_text(s);
  if (object.empty()) return std::nullopt;
  const std::string text = escape_control_characters(object);
  // The very text the five attempts already failed on fails again: not read twice.
  if (text == s) return std::nullopt;
  auto r = parse_with_repairs(text, cut);
  if (!r.ok() || !r.value().is_object()) return std::nullopt;
  return std::move(r.value());
}

}  // namespace

bool write_raw_reply_dump(const char* path, std::string_view text) {
  // A fixed path in a shared directory: never follow a link planted there, never write
  // through a file someone else owns or a hard link to another name, and keep the dump
  // (which may hold confidential composition data) readable by its owner only. O_NONBLOCK:
  // opening a FIFO planted there must not wait for a reader; the type check then refuses it.
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_uid == ::geteuid() && st.st_nlink == 1;
  if (ok && (st.st_mode & 07777) != 0600) ok = ::fchmod(fd, 0600) == 0;
  if (ok) ok = ::ftruncate(fd, 0) == 0;
  const char* p = text.data();
  std::size_t left = text.size();
  while (ok && left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  ::close(fd);
  return ok;
}

ConvertResult<ParsedDatasheet> parse_llm_datasheet(std::string_view reply) {
  return parse_llm_datasheet(reply, ReplyReading{});
}

ConvertResult<ParsedDatasheet> parse_llm_datasheet(std::string_view reply, const char* dump_path) {
  return parse_llm_datasheet(reply, ReplyReading{.cut = false, .dump_path = dump_path});
}

ConvertResult<ParsedDatasheet> parse_llm_datasheet(std::string_view reply, const ReplyReading& how) {
  // Replies arrive as decoded text; should one still carry invalid bytes, every text
  // derived from it (the error excerpt, the dump, the sheet's strings) stays valid UTF-8.
  std::string repaired_utf8;
  if (!is_valid_utf8(reply)) {
    repaired_utf8 = utf8_lossy(reply);
    reply = repaired_utf8;
  }
  const std::string s = strip_code_fences(reply);
  const std::string_view cut_prefix = how.cut ? CUT_REPLY_ERROR_PREFIX : std::string_view();
  auto parsed = parse_with_repairs(s, how.cut);
  if (!parsed.ok()) {
    // Not malformed but too large: nothing to diagnose in a dump, and the first object
    // of the text holds no fewer values than the text.
    if (parsed.error().too_large) return Err{reply_too_large(parsed.error().message)};
    if (auto object = parse_first_object(s, how.cut)) {
      parsed = std::move(*object);
    } else {
      if (how.dump_path) write_raw_reply_dump(how.dump_path, s);
      return Err{ConvertError::llm_parse(std::string(cut_prefix) + "Invalid JSON: " + parsed.error().display() +
                                         "\nRaw (first 500 chars): " +
                                         s.substr(0, utf8_prefix_bytes(s, RAW_PREVIEW_CHARS)))};
    }
  }
  Value root = std::move(parsed.value());
  normalize_llm_value(root, false);
  if (!root.is_object())
    return Err{ConvertError::llm_parse(std::string(cut_prefix) + "LLM output is not a JSON object")};
  auto& obj = root.get_ref<Value::object_t&>();

  ParsedDatasheet out;
  const ListEntryBudget entry_budget(MAX_REPLY_LIST_ENTRIES);
  std::optional<ReadError> over_budget;
  for_each_sds_root_member([&](std::size_t index, auto member) {
    if (over_budget) return;
    using Field = std::remove_cvref_t<decltype(out.datasheet.*member)>;
    using Held = typename Field::value_type;
    auto it = find_section(obj, SDS_ROOT_KEYS[index]);
    if (it == obj.end()) return;
    Value v = std::move(it->second);
    obj.erase(it);
    try {
      if constexpr (IsVector<Held>::value) {
        using R = typename Held::value_type;
        if (v.is_object()) {
          Value one = Value::array();
          one.push_back(std::move(v));
          v = std::move(one);
        }
        if (!v.is_array()) fail_value_type(v, "a sequence");
        out.datasheet.*member = read_optional_record_list_from_value<R>(std::move(v));
      } else {
        // A one-record section given as an array whose first element is an object: the
        // model wrapped it; keep the first object.
        if (v.is_array() && !v.empty() && v.front().is_object()) {
          Value first = std::move(v.front());
          v = std::move(first);
        }
        if (v.is_null()) fail_value_type(v, Held::descriptor().expected());
        out.datasheet.*member = read_optional_record_from_value<Held>(std::move(v));
      }
    } catch (ReadFailure& f) {
      if (f.error.too_large) {
        over_budget = std::move(f.error);
      } else {
        out.skipped_sections.emplace_back(SDS_ROOT_KEYS[index]);
      }
    }
  });
  if (over_budget) return Err{reply_too_large(over_budget->message)};
  return out;
}

}  // namespace trelvik
