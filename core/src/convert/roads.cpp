/*
 * Implements the three public road tasks and the sheet printer they share. The file and bytes
 * roads both run convert_file. The file road may then enrich the sheet from PubChem and prints the
 * report from a sorted Value. The bytes road converts a temporary file and writes the report in
 * declared key order. The URL road repeats only the early pipeline steps on fetched page text.
 * Each task passes its result through without_api_key, and all JSON printing runs inside writing.
 */
#include "convert/roads.hpp"

#include <exception>

#include "base/unicode.hpp"
#include "checks/cas.hpp"
#include "checks/compliance.hpp"
#include "checks/validator.hpp"
#include "convert/language.hpp"
#include "convert/normalize.hpp"
#include "convert/pipeline.hpp"
#include "convert/report.hpp"
#include "convert/temp_document.hpp"
#include "enrich/pubchem.hpp"
#include "extract/extract.hpp"
#include "json/write.hpp"
#include "llm/extract_sections.hpp"
#include "llm/secrets.hpp"

namespace trelvik {

namespace {

Value string_array(const std::vector<std::string>& items) {
  Value a = Value::array();
  for (const std::string& s : items) a.push_back(s);
  return a;
}

// Runs a JSON-writing step; the writer's own failure becomes the road's failure text.
template <class F>
RoadResult writing(F&& f) {
  // Only Value::exception is turned into failure text; any other exception still leaves the road.
  try {
    return f();
  } catch (const Value::exception& e) {
    return Err(std::string(e.what()));
  }
}

}  // namespace

std::string sheet_json_text(const SdsRoot& sheet) {
  // Pruning works on the written Value, so the sheet record itself keeps its empty members.
  return print_pretty(prune_empty_values(write_sds_root(sheet)));
}

namespace {

// A gateway may echo the request's headers into what it replies, and from there into an
// error text, a warning line or a report value: none of them may show the caller's key.
RoadResult without_api_key(RoadResult result, std::string_view key) {
  // A failure has its text redacted; a success has its report JSON redacted, while the sheet JSON
  // text is returned as produced.
  if (!result) return Err(redact_api_key(std::move(result).error(), key));
  result.value().report_json = redact_api_key_in_json(std::move(result.value().report_json), key);
  return result;
}

RoadResult file_road(const std::string& path, const LlmClient& client, const ConvertOptions& options,
                     bool enrich) {
  ConvertResult<ConvertedDocument> done = convert_file(std::filesystem::path(path), client, options);
  // display() turns the structured error into the single text the caller of the road receives.
  if (!done) return Err(done.error().display());
  std::vector<CasWarning> cas_warnings;
  if (enrich) {
    // Once enrichment is asked for, failing to get the origin or the lookup fails the whole road,
    // even though the conversion itself succeeded.
    auto origin = pubchem_origin();
    if (!origin) return Err(std::move(origin).error());
    PubChemSettings settings;
    settings.origin = std::move(origin).value();
    settings.is_valid_cas = [](std::string_view cas) { return is_valid_cas(cas); };
    auto found = enrich_with_pubchem(done.value().sheet, settings);
    if (!found) return Err(std::move(found).error());
    cas_warnings = std::move(found).value();
  }
  return writing([&]() -> RoadResult {
    ConvertedTexts out;
    out.sds_json = sheet_json_text(done.value().sheet);
    Value report = report_to_json_value(done.value().report);
    // The key is added only when there are warnings, and it sorts into place when the report is
    // printed.
    if (!cas_warnings.empty()) report["enrichment_warnings"] = cas_warnings_to_value(cas_warnings);
    out.report_json = print_pretty(report);
    return out;
  });
}

RoadResult bytes_road(std::string_view data, std::string_view filename, const LlmClient& client,
                      const ConvertOptions& options) {
  ConvertResult<TempDocument> file = TempDocument::create(data, bytes_road_suffix(filename));
  if (!file) return Err(file.error().display());
  ConvertResult<ConvertedDocument> done = convert_file(file.value().path(), client, options);
  // Removal comes right after the conversion and before its result is checked, so a failed
  // conversion leaves no file behind. A failed create above has no file to remove.
  file.value().remove();
  if (!done) return Err(done.error().display());
  return writing([&]() -> RoadResult {
    return ConvertedTexts{sheet_json_text(done.value().sheet), write_report_pretty(done.value().report)};
  });
}

RoadResult url_road(const std::string& url, const LlmClient& client, const ConvertOptions& options) {
  ConvertResult<std::string> text = extract_text_from_url(url, options.max_chars);
  if (!text) return Err(text.error().display());
  if (is_blank(text.value())) return Err(ConvertError::extraction(std::string(NO_TEXT_FROM_URL)).display());
  // Language and country are resolved as in convert_text. No auto-detected flag is kept, because
  // this road builds no report record.
  const SourceLanguage language = resolve_language(options.language, text.value());
  const std::optional<TargetCountry> country = resolve_country(options.country, language);
  ConvertResult<SectionExtraction> extracted =
      extract_sections_with_llm(text.value(), client, options.language, country);
  if (!extracted) return Err(extracted.error().display());
  // References into `extracted`, which lives until the return, so the writing step below reads the
  // same sheet and lines without copying them.
  SdsRoot& sheet = extracted.value().sheet;
  std::vector<std::string>& warnings = extracted.value().warnings;
  // CAS lists are split here too: a list joined by line breaks would otherwise show up
  // as a false "invalid CAS format" line of the validator.
  split_multivalue_strings(sheet);
  for (std::string& l : validate_datasheet(sheet)) warnings.push_back(std::move(l));
  if (country)
    for (std::string& l : check_country_rules(sheet, *country)) warnings.push_back(std::move(l));
  return writing([&]() -> RoadResult {
    // The second text is the JSON array of the warning lines, not a report object.
    return ConvertedTexts{sheet_json_text(sheet), print_pretty(string_array(warnings))};
  });
}

}  // namespace

RoadResult convert_file_task(const std::string& path, const LlmClient& client,
                             const ConvertOptions& options, bool enrich) {
  // The key to redact is the one this client sends.
  return without_api_key(file_road(path, client, options, enrich), client.api_key);
}

RoadResult convert_bytes_task(std::string_view data, std::string_view filename,
                              const LlmClient& client, const ConvertOptions& options) {
  return without_api_key(bytes_road(data, filename, client, options), client.api_key);
}

RoadResult convert_url_task(const std::string& url, const LlmClient& client,
                            const ConvertOptions& options) {
  return without_api_key(url_road(url, client, options), client.api_key);
}

}  // namespace trelvik
