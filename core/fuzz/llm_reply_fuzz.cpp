// A model reply of any bytes through the whole reading road: fences, the repair cascade,
// the try on the first object, normalisation and the section-by-section reading, both as a
// whole reply and as one the provider cut at its token limit. Never dumps to a file.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/utf8.hpp"
#include "llm/reply.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  for (const bool cut : {false, true}) {
    auto parsed = trelvik::parse_llm_datasheet(reply, trelvik::ReplyReading{.cut = cut, .dump_path = nullptr});
    // An error text quotes the reply: it must stay valid UTF-8 whatever came in.
    if (!parsed && !trelvik::is_valid_utf8(parsed.error().display())) __builtin_trap();
  }
  return 0;
}
