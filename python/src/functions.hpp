#pragma once
// The five Python functions of `_trelvik`: their docstrings (byte-exact),
// parameter lists, defaults and argument readers, and the values
// the readers hand to the bodies.
#include <cstdint>
#include <optional>
#include <string>

#include "base/options.hpp"
#include "pyapi.hpp"

namespace trelvik::py {

inline constexpr const char* DEFAULT_BACKEND = "anthropic";
inline constexpr const char* DEFAULT_MODEL = "claude-haiku-4-5-20251001";
inline constexpr std::uint64_t DEFAULT_MAX_CHARS = 80000;
inline constexpr std::uint32_t DEFAULT_MAX_TOKENS = 16384;

// The calling flags of every function: METH_VARARGS | METH_KEYWORDS | METH_STATIC (0x23).
inline constexpr int FUNCTION_FLAGS = METH_VARARGS | METH_KEYWORDS | METH_STATIC;

extern const char EXTRACT_TEXT_DOC[];
extern const char TO_JSON_WITH_REPORT_DOC[];
extern const char TO_JSON_BYTES_WITH_REPORT_DOC[];
extern const char TO_JSON_URL_WITH_REPORT_DOC[];
extern const char VALIDATE_JSON_DOC[];

struct ExtractTextArgs {
  std::string path;
  std::uint64_t max_chars = DEFAULT_MAX_CHARS;
};

struct ValidateJsonArgs {
  std::string json_text;
};

// The eight values that follow the document input of every converting function.
struct LlmCallArgs {
  std::string backend = DEFAULT_BACKEND;
  std::string api_key;
  std::string model = DEFAULT_MODEL;
  std::optional<std::string> lang;
  std::optional<std::string> country;
  std::uint64_t max_chars = DEFAULT_MAX_CHARS;
  std::uint32_t max_tokens = DEFAULT_MAX_TOKENS;
  bool correct = false;
};

struct ToJsonWithReportArgs {
  std::string path;
  LlmCallArgs call;
  bool enrich = false;
};

struct ToJsonBytesWithReportArgs {
  std::string data;  // a copy of the bytes
  std::string filename;
  LlmCallArgs call;
};

struct ToJsonUrlWithReportArgs {
  std::string url;
  LlmCallArgs call;
};

// The argument readers: (positional tuple, keyword dict or null) -> the converted values,
// or nullopt with the Python error set (TypeError, OverflowError, UnicodeEncodeError).
std::optional<ExtractTextArgs> read_extract_text_args(PyObject* args, PyObject* kwargs);
std::optional<ToJsonWithReportArgs> read_to_json_with_report_args(PyObject* args, PyObject* kwargs);
std::optional<ToJsonBytesWithReportArgs> read_to_json_bytes_with_report_args(PyObject* args,
                                                                           PyObject* kwargs);
std::optional<ToJsonUrlWithReportArgs> read_to_json_url_with_report_args(PyObject* args,
                                                                       PyObject* kwargs);
std::optional<ValidateJsonArgs> read_validate_json_args(PyObject* args, PyObject* kwargs);

// make_convert_options over the converted call values.
ConvertOptions convert_options_of(const LlmCallArgs& call);

}  // namespace trelvik::py
