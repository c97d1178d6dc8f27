#pragma once
// The three converting roads behind the Python functions: a file on disk (with the
// optional PubChem enrichment), raw bytes with a file name, and a web page. Each gives
// the pair (sheet JSON text, report JSON text) or the one failure text that Python sees
// as RuntimeError. Blocking: each runs on a worker of the shared runtime and never
// touches a Python object.
#include <string>
#include <utility>

#include "base/options.hpp"
#include "base/result.hpp"
#include "json/value.hpp"
#include "llm/client.hpp"
#include "records/root.hpp"

namespace trelvik {

struct ConvertedTexts {
  std::string sds_json;
  std::string report_json;
};

using RoadResult = Result<ConvertedTexts, std::string>;

inline constexpr std::string_view NO_TEXT_FROM_URL =
    "No text extracted from URL — page may be empty or JavaScript-rendered";

// The file road. The report is printed from a JSON value (sorted keys), with
// "enrichment_warnings" when `enrich` found anything.
RoadResult convert_file_task(const std::string& path, const LlmClient& client,
                             const ConvertOptions& options, bool enrich);

// The bytes road: the bytes go to a temporary file named with the extension of
// `filename` (bytes_road_suffix), which is converted like a file, without enrichment,
// and removed on every way out. The report is written straight, in declared key order.
RoadResult convert_bytes_task(std::string_view data, std::string_view filename,
                              const LlmClient& client, const ConvertOptions& options);

// The URL road: fetch and read the page, ask the LLM, split CAS lists, add the validator
// and country lines. No correction, source verification, report record or enrichment;
// the report text is the JSON array of the warning lines.
RoadResult convert_url_task(const std::string& url, const LlmClient& client,
                            const ConvertOptions& options);

// The sheet as printed on every road: written as a JSON value, pruned of empty values,
// printed with a two-space indent (keys sorted at every level).
std::string sheet_json_text(const SdsRoot& sheet);

}  // namespace trelvik
