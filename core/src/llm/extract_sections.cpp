#include "llm/extract_sections.hpp"

#include <algorithm>

#include "llm/merge.hpp"
#include "llm/reply.hpp"
#include "llm/system_prompt.hpp"

namespace trelvik {
namespace {

std::string join_keys(const std::vector<std::string>& keys) {
  std::string out;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    if (i) out += ", ";
    out += keys[i];
  }
  return out;
}

template <std::size_t N>
std::vector<std::string> key_list(const std::string_view (&keys)[N]) {
  return std::vector<std::string>(std::begin(keys), std::end(keys));
}

// A section that some reply did deliver is in the sheet: it is neither asked for again
// nor reported, even when another reply carried it in an unreadable shape.
void drop_present(std::vector<std::string>& skipped, const SdsRoot& sheet) {
  std::erase_if(skipped, [&](const std::string& key) { return sds_root_has_member(sheet, key); });
}

}  // namespace

std::string skipped_section_warning(std::string_view key) {
  return std::string(key) + ": skipped (schema mismatch \u2014 check logs for details)";
}

std::string cut_reply_warning(std::string_view group) {
  return std::string(group) +
         ": reply cut at max_tokens \u2014 the sheet may be incomplete; raise max_tokens or split the document.";
}

std::string language_prefix(SourceLanguage language) {
  if (language == SourceLanguage::Auto) return "";
  return "This document is in " + std::string(language_prompt_name(language)) + ". ";
}

std::string escape_document_text(std::string_view text) {
  static constexpr std::string_view TAG = "</document>";
  std::string out;
  out.reserve(text.size());
  std::size_t pos = 0;
  while (true) {
    const std::size_t hit = text.find(TAG, pos);
    if (hit == std::string_view::npos) break;
    out.append(text, pos, hit - pos);
    out += "</_document>";
    pos = hit + TAG.size();
  }
  out.append(text, pos);
  return out;
}

std::string section_request_prompt(std::string_view prefix, const std::vector<std::string>& keys,
                                   std::string_view escaped_text) {
  std::string out(prefix);
  out += "Extract ONLY these sections: ";
  out += join_keys(keys);
  out += ".\nOutput as JSON. Do not include any other sections.\n\n<document>\n";
  out += escaped_text;
  out += "\n</document>";
  return out;
}

std::string section_retry_prompt(std::string_view prefix, const std::vector<std::string>& keys,
                                 std::string_view escaped_text) {
  std::string out(prefix);
  out +=
      "Extract ONLY these sections (previous extraction had schema issues \u2014 be especially precise "
      "about field types and nesting): ";
  out += join_keys(keys);
  out += ".\nOutput as JSON.\n\n<document>\n";
  out += escaped_text;
  out += "\n</document>";
  return out;
}

ConvertResult<SectionExtraction> extract_sections_with_llm(std::string_view text, const LlmClient& client,
                                                           SourceLanguage language,
                                                           std::optional<TargetCountry> country) {
  const std::string system_prompt = build_system_prompt(language, country);
  const std::string prefix = language_prefix(language);
  const std::string escaped = escape_document_text(text);
  const std::string prompt_a = section_request_prompt(prefix, key_list(GROUP_A_SECTIONS), escaped);
  const std::string prompt_b = section_request_prompt(prefix, key_list(GROUP_B_SECTIONS), escaped);

  auto [reply_a, reply_b] = join_group_requests([&] { return call_chat_api(client, system_prompt, prompt_a); },
                                                [&] { return call_chat_api(client, system_prompt, prompt_b); });
  if (!reply_a.ok()) return Err{std::move(reply_a.error())};
  if (!reply_b.ok()) return Err{std::move(reply_b.error())};

  auto parsed_a = parse_llm_datasheet(reply_a->text, ReplyReading{.cut = reply_a->truncated});
  if (!parsed_a.ok()) return Err{std::move(parsed_a.error())};
  auto parsed_b = parse_llm_datasheet(reply_b->text, ReplyReading{.cut = reply_b->truncated});
  if (!parsed_b.ok()) return Err{std::move(parsed_b.error())};

  SectionExtraction out;
  if (reply_a->truncated) out.warnings.push_back(cut_reply_warning("sections A"));
  if (reply_b->truncated) out.warnings.push_back(cut_reply_warning("sections B"));

  out.sheet = merge_datasheets(std::move(parsed_a->datasheet), std::move(parsed_b->datasheet));
  std::vector<std::string> skipped = std::move(parsed_a->skipped_sections);
  skipped.insert(skipped.end(), std::make_move_iterator(parsed_b->skipped_sections.begin()),
                 std::make_move_iterator(parsed_b->skipped_sections.end()));
  drop_present(skipped, out.sheet);

  if (!skipped.empty()) {
    // One retry only, whatever its reply holds; its failure leaves the list as it is.
    const std::string retry_prompt = section_retry_prompt(prefix, skipped, escaped);
    auto retry = call_chat_api(client, system_prompt, retry_prompt);
    if (retry.ok()) {
      if (retry->truncated) out.warnings.push_back(cut_reply_warning("retry"));
      auto parsed = parse_llm_datasheet(retry->text, ReplyReading{.cut = retry->truncated});
      if (parsed.ok()) {
        out.sheet = merge_datasheets(std::move(out.sheet), std::move(parsed->datasheet));
        skipped = std::move(parsed->skipped_sections);
        drop_present(skipped, out.sheet);
      }
    }
  }
  for (const auto& key : skipped) out.warnings.push_back(skipped_section_warning(key));
  return out;
}

}  // namespace trelvik
