/*
 * Defines the docstrings and argument readers of the five Python functions. Each reader matches
 * args and kwargs against a static Signature into a stack array of borrowed slots. It then
 * converts the slots in parameter order into the function's Args struct, whose initial field
 * values stand for parameters not given. The first failed conversion stops the reader with the
 * error set and the note naming that parameter. convert_options_of turns the shared call values
 * into ConvertOptions for the converting bodies.
 */
#include "functions.hpp"

#include <array>

#include "args.hpp"

namespace trelvik::py {

// The lines before "--" follow CPython's docstring signature convention, which introspection
// exposes as __text_signature__. The defaults shown there are text only and are not read by this
// code.
const char EXTRACT_TEXT_DOC[] =
    "extract_text(path, max_chars=80000)\n"
    "--\n"
    "\n"
    "Extract raw text from a PDF/DOCX/XLSX/HTML/TXT file.";

const char TO_JSON_WITH_REPORT_DOC[] =
    "to_json_with_report(path, backend=\"anthropic\", api_key=\"\", "
    "model=\"claude-haiku-4-5-20251001\", lang=None, country=None, max_chars=80000, "
    "max_tokens=16384, correct=False, enrich=False)\n"
    "--\n"
    "\n"
    "Convert a file to MHLW standard JSON.\n"
    "Returns (sds_json, report_json) as JSON strings.";

const char TO_JSON_BYTES_WITH_REPORT_DOC[] =
    "to_json_bytes_with_report(data, filename, backend=\"anthropic\", api_key=\"\", "
    "model=\"claude-haiku-4-5-20251001\", lang=None, country=None, max_chars=80000, "
    "max_tokens=16384, correct=False)\n"
    "--\n"
    "\n"
    "Convert raw bytes to MHLW standard JSON (for API / in-memory use).\n"
    "Returns (sds_json, report_json).";

const char TO_JSON_URL_WITH_REPORT_DOC[] =
    "to_json_url_with_report(url, backend=\"anthropic\", api_key=\"\", "
    "model=\"claude-haiku-4-5-20251001\", lang=None, country=None, max_chars=80000, "
    "max_tokens=16384, correct=False)\n"
    "--\n"
    "\n"
    "Fetch an SDS from a URL and convert to MHLW standard JSON.\n"
    "Returns (sds_json, report_json).";

const char VALIDATE_JSON_DOC[] =
    "validate_json(json_text)\n"
    "--\n"
    "\n"
    "Validate a MHLW standard JSON (as a JSON string or Python dict serialised to string).\n"
    "Returns a JSON array of finding objects: "
    "[{\"level\": \"HIGH\", \"rule\": \"...\", \"message\": \"...\"}, ...]";

namespace {

// Each array's order is both the positional order and the slot order the readers index. Reordering
// an array changes which slot each convert_into reads.
constexpr std::array<const char*, 2> EXTRACT_TEXT_PARAMS = {"path", "max_chars"};
// The call values backend through correct sit at slots 1 to 8 for read_call_args, and enrich
// follows at slot 9.
constexpr std::array<const char*, 10> TO_JSON_WITH_REPORT_PARAMS = {
    "path", "backend", "api_key", "model", "lang",
    "country", "max_chars", "max_tokens", "correct", "enrich"};
// Here the shared call values start at slot 2, after data and filename.
constexpr std::array<const char*, 10> TO_JSON_BYTES_WITH_REPORT_PARAMS = {
    "data", "filename", "backend", "api_key", "model",
    "lang", "country", "max_chars", "max_tokens", "correct"};
constexpr std::array<const char*, 9> TO_JSON_URL_WITH_REPORT_PARAMS = {
    "url", "backend", "api_key", "model", "lang", "country", "max_chars", "max_tokens", "correct"};
constexpr std::array<const char*, 1> VALIDATE_JSON_PARAMS = {"json_text"};

// Converts `obj` into `*dst` with `conv` when it was given (a not-given parameter keeps
// its default). False with the error set when the conversion failed.
template <class T, class Conv>
bool convert_into(T* dst, PyObject* obj, const char* param, Conv conv) {
  // A not-given slot leaves *dst untouched, so the field keeps the value the Args struct started
  // with.
  if (obj == nullptr) return true;
  auto v = conv(obj, param);
  if (!v) return false;
  *dst = std::move(*v);
  return true;
}

// The eight call values, from `slots[0..8)` in the order backend, api_key, model, lang,
// country, max_chars, max_tokens, correct.
bool read_call_args(PyObject* const* slots, LlmCallArgs* call) {
  if (!convert_into(&call->backend, slots[0], "backend", to_text)) return false;
  if (!convert_into(&call->api_key, slots[1], "api_key", to_text)) return false;
  if (!convert_into(&call->model, slots[2], "model", to_text)) return false;
  // lang and country are converted unconditionally: to_optional_text maps a missing slot and None
  // alike to no value, and the result always overwrites the field.
  auto lang = to_optional_text(slots[3], "lang");
  if (!lang) return false;
  call->lang = std::move(*lang);
  auto country = to_optional_text(slots[4], "country");
  if (!country) return false;
  call->country = std::move(*country);
  // max_chars takes the full 64-bit range, while max_tokens is limited to 32 bits through to_u32.
  if (!convert_into(&call->max_chars, slots[5], "max_chars", to_u64)) return false;
  if (!convert_into(&call->max_tokens, slots[6], "max_tokens", to_u32)) return false;
  if (!convert_into(&call->correct, slots[7], "correct", to_bool)) return false;
  return true;
}

}  // namespace

std::optional<ExtractTextArgs> read_extract_text_args(PyObject* args, PyObject* kwargs) {
  // required is 1, so only path must be given and max_chars may be omitted.
  static constexpr Signature sig{"extract_text", EXTRACT_TEXT_PARAMS, 1};
  // The array is sized from the parameter list so it matches sig.params; match_arguments nulls
  // every slot before any is read.
  PyObject* slots[EXTRACT_TEXT_PARAMS.size()];
  if (!match_arguments(sig, args, kwargs, slots)) return std::nullopt;
  ExtractTextArgs a;
  if (!convert_into(&a.path, slots[0], "path", to_text)) return std::nullopt;
  if (!convert_into(&a.max_chars, slots[1], "max_chars", to_u64)) return std::nullopt;
  return a;
}

std::optional<ToJsonWithReportArgs> read_to_json_with_report_args(PyObject* args,
                                                                  PyObject* kwargs) {
  static constexpr Signature sig{"to_json_with_report", TO_JSON_WITH_REPORT_PARAMS, 1};
  PyObject* slots[TO_JSON_WITH_REPORT_PARAMS.size()];
  if (!match_arguments(sig, args, kwargs, slots)) return std::nullopt;
  ToJsonWithReportArgs a;
  if (!convert_into(&a.path, slots[0], "path", to_text)) return std::nullopt;
  // slots + 1 hands read_call_args the eight slots after path, indices 1 to 8.
  if (!read_call_args(slots + 1, &a.call)) return std::nullopt;
  if (!convert_into(&a.enrich, slots[9], "enrich", to_bool)) return std::nullopt;
  return a;
}

std::optional<ToJsonBytesWithReportArgs> read_to_json_bytes_with_report_args(PyObject* args,
                                                                           PyObject* kwargs) {
  // required is 2, so data and filename must both be given. A call with data alone raises the
  // missing-argument TypeError naming 'filename'.
  static constexpr Signature sig{"to_json_bytes_with_report", TO_JSON_BYTES_WITH_REPORT_PARAMS,
                                 2};
  PyObject* slots[TO_JSON_BYTES_WITH_REPORT_PARAMS.size()];
  if (!match_arguments(sig, args, kwargs, slots)) return std::nullopt;
  ToJsonBytesWithReportArgs a;
  if (!convert_into(&a.data, slots[0], "data", to_bytes)) return std::nullopt;
  if (!convert_into(&a.filename, slots[1], "filename", to_text)) return std::nullopt;
  // The shared call values start after data and filename, hence slots + 2.
  if (!read_call_args(slots + 2, &a.call)) return std::nullopt;
  return a;
}

std::optional<ToJsonUrlWithReportArgs> read_to_json_url_with_report_args(PyObject* args,
                                                                       PyObject* kwargs) {
  static constexpr Signature sig{"to_json_url_with_report", TO_JSON_URL_WITH_REPORT_PARAMS, 1};
  PyObject* slots[TO_JSON_URL_WITH_REPORT_PARAMS.size()];
  if (!match_arguments(sig, args, kwargs, slots)) return std::nullopt;
  ToJsonUrlWithReportArgs a;
  if (!convert_into(&a.url, slots[0], "url", to_text)) return std::nullopt;
  if (!read_call_args(slots + 1, &a.call)) return std::nullopt;
  return a;
}

std::optional<ValidateJsonArgs> read_validate_json_args(PyObject* args, PyObject* kwargs) {
  static constexpr Signature sig{"validate_json", VALIDATE_JSON_PARAMS, 1};
  PyObject* slots[VALIDATE_JSON_PARAMS.size()];
  if (!match_arguments(sig, args, kwargs, slots)) return std::nullopt;
  ValidateJsonArgs a;
  if (!convert_into(&a.json_text, slots[0], "json_text", to_text)) return std::nullopt;
  return a;
}

ConvertOptions convert_options_of(const LlmCallArgs& call) {
  // view maps an absent value to nullopt, and otherwise to a view of call's string, which stays
  // alive while make_convert_options runs.
  auto view = [](const std::optional<std::string>& s) -> std::optional<std::string_view> {
    if (!s) return std::nullopt;
    return std::string_view(*s);
  };
  return make_convert_options(view(call.lang), view(call.country), call.max_chars, call.correct);
}

}  // namespace trelvik::py
