#pragma once
// The two fixed repairs of a freshly extracted sheet, before any correction or check
// sees it. Both change the sheet in place and never fail.
#include "records/root.hpp"

namespace trelvik {

// The separators of a CAS text that holds several numbers: line feed, carriage return,
// "," and ";".
inline constexpr std::string_view CAS_LIST_SEPARATORS = "\n\r,;";

// For each composition entry's "CASno"/"FullText" list: when at least one of its texts
// holds a separator, the list is rebuilt from all its texts split at every separator,
// each piece trimmed of white space, blank pieces dropped (the list may end up empty and
// stays present). A list without any separator is left exactly as it is. Nothing else
// is touched.
void split_multivalue_strings(SdsRoot& sheet);

// A sheet without "HazardIdentification" gets one whose only member is "HazardLabelling"
// with "SignalWord" "N/A" and an empty "HazardStatement" list; a present section, even
// an empty one, is left as it is.
void ensure_hazard_identification(SdsRoot& sheet);

}  // namespace trelvik
