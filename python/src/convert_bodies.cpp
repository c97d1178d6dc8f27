// The bodies of to_json_with_report, to_json_bytes_with_report and to_json_url_with_report.
#include <optional>
#include <utility>

#include "bodies.hpp"
#include "convert/roads.hpp"
#include "enrich/pubchem.hpp"
#include "llm/client.hpp"

namespace trelvik::py {

namespace {

// The call's client, or nullopt with ValueError raised (the error text as it is).
std::optional<LlmClient> client_for(LlmCallArgs& call) {
  // call is taken by reference because api_key and model are moved into the client; backend and
  // max_tokens are read in place.
  Result<LlmClient, std::string> client =
      create_llm_client(call.backend, std::move(call.api_key), std::move(call.model), call.max_tokens);
  if (!client) {
    raise(PyExc_ValueError, client.error());
    return std::nullopt;
  }
  return std::move(client).value();
}

// Adapts a road result to the pair run_pair_task expects. An error keeps its text as the TaskError
// message; a success moves out the sheet JSON first and the report JSON second.
TaskResult<std::pair<std::string, std::string>> to_task_result(RoadResult r) {
  if (!r) return Err(TaskError{std::move(r).error()});
  return std::pair<std::string, std::string>(std::move(r.value().sds_json), std::move(r.value().report_json));
}

}  // namespace

PyObject* to_json_with_report_body(ToJsonWithReportArgs args) {
  // Options and client are built on the calling thread before any task is queued, so a bad setting
  // raises ValueError without the runtime being reached.
  const ConvertOptions options = convert_options_of(args.call);
  std::optional<LlmClient> client = client_for(args.call);
  if (!client) return nullptr;
  // The PubChem setting is checked before any work, like the LLM host settings.
  if (args.enrich) {
    if (auto origin = pubchem_origin(); !origin) {
      raise(PyExc_ValueError, origin.error());
      return nullptr;
    }
  }
  // The lambda holds by move or copy everything the task reads, so nothing borrowed from args or
  // from Python is used once it runs.
  return run_pair_task([path = std::move(args.path), client = std::move(*client), options,
                        enrich = args.enrich]() {
    return to_task_result(convert_file_task(path, client, options, enrich));
  });
}

PyObject* to_json_bytes_with_report_body(ToJsonBytesWithReportArgs args) {
  const ConvertOptions options = convert_options_of(args.call);
  std::optional<LlmClient> client = client_for(args.call);
  if (!client) return nullptr;
  // The bytes and URL bodies take no enrich flag, so they make no PubChem check.
  return run_pair_task([data = std::move(args.data), filename = std::move(args.filename),
                        client = std::move(*client), options]() {
    return to_task_result(convert_bytes_task(data, filename, client, options));
  });
}

PyObject* to_json_url_with_report_body(ToJsonUrlWithReportArgs args) {
  const ConvertOptions options = convert_options_of(args.call);
  std::optional<LlmClient> client = client_for(args.call);
  if (!client) return nullptr;
  return run_pair_task([url = std::move(args.url), client = std::move(*client), options]() {
    return to_task_result(convert_url_task(url, client, options));
  });
}

}  // namespace trelvik::py
