#pragma once
// The model step of a conversion: the document text goes to the model in two section-group
// requests at once, each reply is read into a partial sheet, the two are merged, and the
// sections that came back unreadable are asked for once more.
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "base/error.hpp"
#include "base/options.hpp"
#include "llm/chat.hpp"
#include "llm/client.hpp"
#include "records/root.hpp"

namespace trelvik {

struct SectionExtraction {
  SdsRoot sheet;
  // Cut-reply warnings (group A, group B, retry), then one line per skipped section.
  std::vector<std::string> warnings;
};

inline constexpr std::string_view GROUP_A_SECTIONS[] = {
    "Datasheet",           "Identification",         "HazardIdentification",
    "Composition",         "FirstAidMeasures",       "FireFightingMeasures",
    "AccidentalReleaseMeasures", "HandlingAndStorage", "ExposureControlPersonalProtection"};
inline constexpr std::string_view GROUP_B_SECTIONS[] = {
    "PhysicalChemicalProperties", "StabilityReactivity",   "ToxicologicalInformation",
    "EcologicalInformation",      "DisposalConsiderations", "TransportInformation",
    "RegulatoryInformation",      "OtherInformation"};

// "{key}: skipped (schema mismatch — check logs for details)"
std::string skipped_section_warning(std::string_view key);
// "{group}: reply cut at max_tokens — the sheet may be incomplete; raise max_tokens or
// split the document."
std::string cut_reply_warning(std::string_view group);

// "This document is in {name}. ", or "" for Auto.
std::string language_prefix(SourceLanguage language);
// The text with every "</document>" (exact, case-sensitive) written "</_document>".
std::string escape_document_text(std::string_view text);
// The user prompt of a group request and of the retry request.
std::string section_request_prompt(std::string_view prefix, const std::vector<std::string>& keys,
                                   std::string_view escaped_text);
std::string section_retry_prompt(std::string_view prefix, const std::vector<std::string>& keys,
                                 std::string_view escaped_text);

// Runs the two requests on two threads of their own, so both are in flight together
// (also while one sleeps out a rate-limit back-off), and gives both results, A's first,
// once both have finished. A request that fails early does not stop the other. A fault
// (exception) of either is rethrown after both have finished, A's first.
template <class FA, class FB>
auto join_group_requests(FA&& request_a, FB&& request_b)
    -> std::pair<std::invoke_result_t<FA&>, std::invoke_result_t<FB&>> {
  using RA = std::invoke_result_t<FA&>;
  using RB = std::invoke_result_t<FB&>;
  std::optional<RA> a;
  std::optional<RB> b;
  std::exception_ptr fault_a, fault_b;
  {
    std::jthread ta([&] {
      try {
        a.emplace(request_a());
      } catch (...) {
        fault_a = std::current_exception();
      }
    });
    std::jthread tb([&] {
      try {
        b.emplace(request_b());
      } catch (...) {
        fault_b = std::current_exception();
      }
    });
  }  // both threads joined here
  if (fault_a) std::rethrow_exception(fault_a);
  if (fault_b) std::rethrow_exception(fault_b);
  return {std::move(*a), std::move(*b)};
}

// Blocking; the two group requests run on two threads of their own. Fails with a group
// request's error (A's first) or a group reply's read error (A's first); a failed retry
// only leaves the skipped sections as they were.
ConvertResult<SectionExtraction> extract_sections_with_llm(std::string_view text, const LlmClient& client,
                                                           SourceLanguage language,
                                                           std::optional<TargetCountry> country);

}  // namespace trelvik
