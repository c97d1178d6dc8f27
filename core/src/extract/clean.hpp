#pragma once
// Text clean-up: the last step of every text extraction.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace trelvik {

// "\n[テキスト省略]\n": appended when the cleaned text is cut at max_chars.
inline constexpr std::string_view TEXT_OMITTED_MARKER = "\n[\u30c6\u30ad\u30b9\u30c8\u7701\u7565]\n";

// Drops layout residue (indentation, control characters, runs of blank lines, ruling
// lines, page furniture) and cuts the result after `max_chars` Unicode scalar values,
// appending TEXT_OMITTED_MARKER when it cuts. Page furniture is a line of 1 to 80 bytes
// that stands among the first or last 3 non-blank lines of more than 3 pages (pages end
// at form feeds; a text without one is one page): its first occurrence stays, its later
// ones at page edges go. Every other line stays however often it repeats. `text` should
// be valid UTF-8; each invalid sequence is replaced by U+FFFD. Never fails.
std::string clean_extracted_text(std::string_view text, std::uint64_t max_chars);

// The lines of `text`: at each line feed, a carriage return
// directly before it belonging to the break; a non-empty rest after the last line feed is
// a line.
std::vector<std::string_view> split_text_lines(std::string_view text);

// True when `c` is one of the 23 DECORATION_CHARS of ruling lines.
bool is_decoration_char(char32_t c);

}  // namespace trelvik
