#pragma once
// Asking the PDF helper program (`trelvik-pdf-helper`) for the library's reading of a
// document. Helpers are kept running between documents, each serving one request at a
// time, so a document pays neither the start of a program nor the library's one-time
// set-up; every read still happens in a process of its own, forked by the helper.
//
//   const auto reply = ask_pdf_helper("pages", "sheet.pdf", 0, std::chrono::seconds(60));
//   if (reply && reply->status == 0) { /* reply->out: "3\n" */ }
#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace trelvik {

struct PdfHelperReply {
  int status = 0;   // the exit status of the one-shot command; 128 + N after signal N
  std::string out;  // what that command printed
};

// Runs helper command `command` ("text" or "pages") on `pdf` with `threads` page-range
// threads (0: the helper chooses). Nothing when no helper could be started or the
// exchange failed or passed `limit`; a helper past its limit is killed with its reads.
std::optional<PdfHelperReply> ask_pdf_helper(std::string_view command, const std::filesystem::path& pdf,
                                             unsigned threads, std::chrono::milliseconds limit);

}  // namespace trelvik
