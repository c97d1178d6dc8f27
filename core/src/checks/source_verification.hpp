#pragma once
// Source verification: compares what the model wrote into the sheet with the document
// text it was given, to catch invented values — trade names, the composition's CAS
// numbers and substance names, and Japanese-looking names in a source without any kana.
// Every finding is one line tagged "[SourceVerify]". Never changes the sheet, never fails.
#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "records/root.hpp"

namespace trelvik {

// Stereo descriptors that a name may carry without the source writing them, removed in
// this order.
inline constexpr std::array<std::string_view, 7> STEREO_PREFIXES = {"(-)", "(+)", "(±)", "(R)",
                                                                    "(S)", "(d)", "(l)"};

// Stereo and racemic descriptors that may lead a name ("(±)-1-phenylethanol",
// "(R)-limonene", "rac-ibuprofen"), compared with ASCII letters in either case. A leading
// one is removed together with the hyphen that joins it to the name; for the bare words
// ("rac", "dl") the hyphen must be there, so that a name such as "dlimonene" stays whole.
inline constexpr std::array<std::string_view, 14> LEADING_STEREO_DESCRIPTORS = {
    "(±)", "(+/-)", "(+-)", "(-)", "(+)", "(R)", "(S)", "(RS)", "(R,S)", "(E)", "(Z)", "(d)", "(l)", "(dl)"};
inline constexpr std::array<std::string_view, 2> LEADING_STEREO_WORDS = {"rac", "dl"};

// Traditional characters and their simplified forms, folded before matching.
inline constexpr std::array<std::pair<char32_t, char32_t>, 16> TRAD_TO_SIMPLIFIED = {{
    {U'劑', U'剂'}, {U'氫', U'氢'}, {U'烴', U'烃'}, {U'無', U'无'}, {U'環', U'环'}, {U'異', U'异'},
    {U'鈉', U'钠'}, {U'鉀', U'钾'}, {U'銀', U'银'}, {U'銅', U'铜'}, {U'鋁', U'铝'}, {U'鋅', U'锌'},
    {U'鋰', U'锂'}, {U'鐵', U'铁'}, {U'鹼', U'碱'}, {U'鹽', U'盐'},
}};

// The lines for the sheet against the source text. CAS numbers listed in `corrected_cas`
// (written by the correction pass) are not sought in the source.
std::vector<std::string> verify_against_source(const SdsRoot& root, std::string_view source,
                                               const std::vector<std::string>& corrected_cas);

// Whether the value counts as present in the source: plainly or normalised, by the
// leading part of a long name, without leading locants, or without stereo descriptors
// (anywhere, or leading ones with their joining hyphen).
bool source_contains(std::string_view source, std::string_view value);

// Whether the trimmed value occurs in the source, plainly or after normalize_for_match of
// both; a value under 3 bytes always does.
bool contains_normalized(std::string_view source, std::string_view value);

// White space dropped, full-width and ideographic punctuation (、，。．（）－) made ASCII,
// the traditional characters of TRAD_TO_SIMPLIFIED simplified; nothing else changes.
std::string normalize_for_match(std::string_view text);

}  // namespace trelvik
