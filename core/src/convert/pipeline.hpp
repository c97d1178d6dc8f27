#pragma once
// convert_file: the heart of the file and bytes roads. One document file in; the sheet and
// the conversion report out, or the error that stopped the conversion.
//
//   extract text -> (blank: fail) -> language and country -> LLM sections ->
//   split CAS lists, ensure section 2 -> [correction pass] -> validator lines ->
//   [country lines] -> source verification lines -> report [+ compliance gaps]
//
// Only the extraction, the blank-text test and the LLM step can fail; the correction
// pass and the checks report through warning lines.
#include <filesystem>

#include "base/error.hpp"
#include "base/options.hpp"
#include "convert/report.hpp"
#include "llm/client.hpp"
#include "records/root.hpp"

namespace trelvik {

// The message of the failure for a document without text.
inline constexpr std::string_view NO_TEXT_EXTRACTED =
    "No text extracted — document may be image-only or empty";

struct ConvertedDocument {
  SdsRoot sheet;
  ConversionReport report;
};

// Blocking: runs on the calling thread (a worker of the shared runtime); its only inner
// concurrency is that of the text extraction and of the LLM step.
ConvertResult<ConvertedDocument> convert_file(const std::filesystem::path& path,
                                              const LlmClient& client,
                                              const ConvertOptions& options);

// The steps after the text extraction, on a text already known not to be blank.
ConvertResult<ConvertedDocument> convert_text(const std::string& text, const LlmClient& client,
                                              const ConvertOptions& options);

}  // namespace trelvik
