#pragma once
// The one error type of the conversion library. Every fallible operation of the
// conversion returns a value or one of these; its display text is what users read.
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

#include "base/result.hpp"

namespace trelvik {

// Starts the reason given when a model reply that the provider stopped at its token limit
// does not read: the section replies and the correction reply alike.
inline constexpr std::string_view CUT_REPLY_ERROR_PREFIX =
    "reply cut at max_tokens \u2014 raise max_tokens or split the document. ";

class ConvertError {
 public:
  enum class Kind { Http, Extraction, Docx, UnsupportedFormat, LlmApi, LlmParse, ImageOnlyPdf };

  static ConvertError http(std::string client_text) { return {Kind::Http, std::move(client_text)}; }
  static ConvertError extraction(std::string text) { return {Kind::Extraction, std::move(text)}; }
  static ConvertError docx(std::string text) { return {Kind::Docx, std::move(text)}; }
  static ConvertError unsupported_format(std::string text) {
    return {Kind::UnsupportedFormat, std::move(text)};
  }
  static ConvertError llm_api(std::uint16_t status, std::string body) {
    ConvertError e{Kind::LlmApi, std::move(body)};
    e.status_ = status;
    return e;
  }
  static ConvertError llm_parse(std::string text) { return {Kind::LlmParse, std::move(text)}; }
  static ConvertError image_only_pdf(std::string text) { return {Kind::ImageOnlyPdf, std::move(text)}; }

  Kind kind() const { return kind_; }
  // The carried text (the body for LlmApi).
  const std::string& text() const { return text_; }
  std::uint16_t status() const { return status_; }

  std::string display() const {
    switch (kind_) {
      case Kind::Http: return "HTTP error: " + text_;
      case Kind::Extraction: return "Extraction failed: " + text_;
      case Kind::Docx: return "DOCX error: " + text_;
      case Kind::UnsupportedFormat: return "Unsupported file format: " + text_;
      case Kind::LlmApi: return "LLM API error: " + std::to_string(status_) + " - " + text_;
      case Kind::LlmParse: return "LLM response parse error: " + text_;
      case Kind::ImageOnlyPdf: return "PDF appears to be image-only (OCR unavailable): " + text_;
    }
    return text_;
  }

 private:
  ConvertError(Kind k, std::string t) : kind_(k), text_(std::move(t)) {}
  Kind kind_;
  std::string text_;
  std::uint16_t status_ = 0;
};

template <class T>
using ConvertResult = Result<T, ConvertError>;

}  // namespace trelvik
