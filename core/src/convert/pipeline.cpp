/*
 * Runs one document through the conversion. convert_file reads the text, turns an extraction
 * failure or blank text into an error, and hands the text to convert_text. convert_text resolves
 * language and country, asks the LLM for the sections, repairs the sheet and optionally corrects
 * it. It then builds the report. Warning lines go into one list in a fixed order: the LLM step's
 * own lines, the correction notes, the validator, the country rules, and source verification.
 */
#include "convert/pipeline.hpp"

#include <utility>

#include "base/unicode.hpp"
#include "checks/compliance.hpp"
#include "checks/correction.hpp"
#include "checks/source_verification.hpp"
#include "checks/validator.hpp"
#include "convert/language.hpp"
#include "convert/normalize.hpp"
#include "extract/extract.hpp"
#include "llm/chat.hpp"
#include "llm/extract_sections.hpp"

namespace trelvik {

namespace {

// Moves each element out of `lines` instead of copying it. The callers pass temporaries or
// moved-from lists, so the emptied strings left behind are never read.
template <class T>
void append_all(std::vector<std::string>& to, T&& lines) {
  for (auto& l : lines) to.push_back(std::move(l));
}

}  // namespace

ConvertResult<ConvertedDocument> convert_file(const std::filesystem::path& path,
                                              const LlmClient& client,
                                              const ConvertOptions& options) {
  ConvertResult<std::string> text = extract_file_text(path, options.max_chars);
  if (!text) return Err(std::move(text).error());
  if (is_blank(text.value())) return Err(ConvertError::extraction(std::string(NO_TEXT_EXTRACTED)));
  return convert_text(text.value(), client, options);
}

ConvertResult<ConvertedDocument> convert_text(const std::string& text, const LlmClient& client,
                                              const ConvertOptions& options) {
  // The flag is taken from the caller's setting before resolve_language replaces Auto. Only the
  // report uses it.
  const bool auto_detected = options.language == SourceLanguage::Auto;
  const SourceLanguage language = resolve_language(options.language, text);
  const std::optional<TargetCountry> country = resolve_country(options.country, language);

  // The LLM gets the caller's own language setting: Auto keeps the prompt language-neutral.
  ConvertResult<SectionExtraction> extracted =
      extract_sections_with_llm(text, client, options.language, country);
  if (!extracted) return Err(std::move(extracted).error());
  SdsRoot sheet = std::move(extracted.value().sheet);
  std::vector<std::string> warnings = std::move(extracted.value().warnings);

  // Both repairs run before correction and every check. Those later steps therefore see CAS
  // numbers one per text and a section 2 that is always present.
  split_multivalue_strings(sheet);
  ensure_hazard_identification(sheet);

  std::vector<std::string> corrected_cas;
  if (options.correct) {
    // Adapts the LLM client to the ChatFn shape the correction pass takes. A failed call passes
    // its error through unchanged; a reply keeps only its text and its truncated flag.
    const ChatFn chat = [&client](std::string_view system, std::string_view user) -> ConvertResult<ChatAnswer> {
      ConvertResult<ChatReply> reply = call_chat_api(client, system, user);
      if (!reply) return Err(std::move(reply).error());
      return ChatAnswer{std::move(reply.value().text), reply.value().truncated};
    };
    CorrectionOutcome outcome = run_correction_pass(std::move(sheet), text, chat);
    sheet = std::move(outcome.sheet);
    append_all(warnings, std::move(outcome.notes));
    // Handed to source verification below; without the correction pass it stays empty.
    corrected_cas = std::move(outcome.corrected_cas);
  }

  append_all(warnings, validate_datasheet(sheet));
  if (country) append_all(warnings, check_country_rules(sheet, *country));
  append_all(warnings, verify_against_source(sheet, text, corrected_cas));

  ConversionReport report = build_conversion_report(sheet, language, auto_detected, std::move(warnings));
  // Set only here: build_conversion_report always leaves compliance_diff absent, so without a
  // country the report has none.
  if (country) report.compliance_diff = compliance_gaps(sheet, *country);
  return ConvertedDocument{std::move(sheet), std::move(report)};
}

}  // namespace trelvik
