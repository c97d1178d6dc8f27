#pragma once
// The official GHS hazard (H) and precautionary (P) statement codes, and the four lists of
// precautionary statements on a label.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace trelvik {

inline constexpr std::size_t GHS_H_CODE_COUNT = 82;
inline constexpr std::size_t GHS_P_CODE_COUNT = 111;

// Every official single code, in ascending byte order: the H codes, then the P codes.
// Combined statements ("P301+P310") are not listed; is_valid_p_code splits them.
inline constexpr std::array<std::string_view, GHS_H_CODE_COUNT + GHS_P_CODE_COUNT> GHS_CODES = {
    // H codes
    "H200", "H201", "H202", "H203", "H204", "H205", "H206", "H207", "H208", "H220",
    "H221", "H222", "H223", "H224", "H225", "H226", "H227", "H228", "H229", "H230",
    "H231", "H232", "H240", "H241", "H242", "H250", "H251", "H252", "H260", "H261",
    "H270", "H271", "H272", "H280", "H281", "H282", "H283", "H284", "H290", "H300",
    "H301", "H302", "H303", "H304", "H305", "H310", "H311", "H312", "H313", "H314",
    "H315", "H316", "H317", "H318", "H319", "H320", "H330", "H331", "H332", "H333",
    "H334", "H335", "H336", "H340", "H341", "H350", "H351", "H360", "H361", "H362",
    "H370", "H371", "H372", "H373", "H400", "H401", "H402", "H410", "H411", "H412",
    "H413", "H420",
    // P codes
    "P101", "P102", "P103", "P201", "P202", "P210", "P211", "P212", "P220", "P221",
    "P222", "P223", "P230", "P231", "P232", "P233", "P234", "P235", "P240", "P241",
    "P242", "P243", "P244", "P250", "P251", "P260", "P261", "P262", "P263", "P264",
    "P270", "P271", "P272", "P273", "P280", "P281", "P282", "P283", "P284", "P285",
    "P301", "P302", "P303", "P304", "P305", "P306", "P307", "P308", "P309", "P310",
    "P311", "P312", "P313", "P314", "P315", "P316", "P317", "P318", "P320", "P321",
    "P322", "P330", "P331", "P332", "P333", "P334", "P335", "P336", "P337", "P338",
    "P340", "P341", "P342", "P350", "P351", "P352", "P353", "P360", "P361", "P362",
    "P363", "P364", "P370", "P371", "P372", "P373", "P374", "P375", "P376", "P377",
    "P378", "P380", "P381", "P390", "P391", "P401", "P402", "P403", "P404", "P405",
    "P406", "P407", "P410", "P411", "P412", "P413", "P420", "P422", "P501", "P502",
    "P503",
};

static_assert(std::is_sorted(GHS_CODES.begin(), GHS_CODES.end()));
static_assert(std::adjacent_find(GHS_CODES.begin(), GHS_CODES.end()) == GHS_CODES.end());
static_assert(GHS_CODES[0] == "H200" && GHS_CODES[GHS_H_CODE_COUNT - 1] == "H420");
static_assert(GHS_CODES[GHS_H_CODE_COUNT] == "P101" && GHS_CODES.back() == "P503");

// True iff `code` is one of the H codes, byte for byte: no trimming, no case folding, no
// combinations. Callers upper-case first.
bool is_valid_h_code(std::string_view code);

// True iff every "+"-separated part of `code`, trimmed of Unicode white space, is one of
// the P codes. An empty part (a leading, trailing or doubled "+", or an empty text) never
// is. No case folding; callers upper-case first.
bool is_valid_p_code(std::string_view code);

// The four precautionary statement lists of a label, in the order every walk over them
// takes. The display name of each is also the key of its list in "PrecautionaryStatements".
enum class PrecautionaryCategory { Prevention, Response, Storage, Disposal };

inline constexpr std::array<PrecautionaryCategory, 4> PRECAUTIONARY_CATEGORIES = {
    PrecautionaryCategory::Prevention, PrecautionaryCategory::Response,
    PrecautionaryCategory::Storage, PrecautionaryCategory::Disposal};

// "Prevention", "Response", "Storage" or "Disposal".
std::string_view precautionary_category_name(PrecautionaryCategory c);
// Appends the display name to a text being formatted.
void format_precautionary_category(std::string& out, PrecautionaryCategory c);

}  // namespace trelvik
