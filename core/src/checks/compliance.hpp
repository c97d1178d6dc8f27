#pragma once
// Country rules and compliance gaps: what a sheet lacks under the SDS standard of its
// target country (Japan, China, Taiwan, Korea). `check_country_rules` speaks in warning
// lines; `compliance_gaps` gives the structured list that the conversion report carries.
// Both only read the sheet and never fail.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/options.hpp"
#include "records/root.hpp"

namespace trelvik {

struct ComplianceGap {
  std::uint8_t section = 0;    // the SDS section number: 1, 8, 11 or 15
  std::string field;           // path of the field concerned
  std::string severity;        // "Critical", "Major" or "Advisory"
  std::string requirement;     // what the standard asks for
  std::string recommendation;  // how to fill the gap

  friend bool operator==(const ComplianceGap&, const ComplianceGap&) = default;
};

struct ComplianceDiff {
  std::string target_country;  // "Japan", "China", "Taiwan" or "Korea"
  std::string standard;        // the country's entry of COMPLIANCE_STANDARDS
  std::uint64_t gap_count = 0; // always gaps.size()
  std::vector<ComplianceGap> gaps;

  friend bool operator==(const ComplianceDiff&, const ComplianceDiff&) = default;
};

// Indexed by country_index(): Japan, China, Taiwan, Korea.
inline constexpr std::array<std::string_view, 4> COMPLIANCE_STANDARDS = {
    "JIS Z 7253 / MHLW", "GB/T 16483-2008 / GB/T 17519-2013", "CNS 15030", "K-GHS Rev.6 (산업안전보건법)"};

// Words in section 15 that show the country's chemical laws are named, searched in order.
inline constexpr std::array<std::string_view, 4> CHINA_LAW_KEYWORDS = {"危险化学品", "GB 13690", "GB13690",
                                                                       "GB 30000"};
inline constexpr std::array<std::string_view, 3> TAIWAN_LAW_KEYWORDS = {"毒性化學物質", "毒性及關注化學物質",
                                                                        "職業安全衛生"};
inline constexpr std::array<std::string_view, 4> KOREA_LAW_KEYWORDS = {"K-REACH", "화학물질관리법",
                                                                       "산업안전보건법", "KOSHA"};
// Names of Japanese laws (and their short forms) that show section 15 covers Japan; the
// members "ISHA", "PRTRLaw" and "PDSCA" show it as well.
inline constexpr std::array<std::string_view, 33> JAPAN_LAW_KEYWORDS = {
    "労働安全衛生法", "安衛法", "化学物質排出把握管理促進法", "化管法", "PRTR", "毒物及び劇物取締法",
    "毒物劇物取締法", "毒劇法", "消防法", "化学物質の審査及び製造等の規制に関する法律", "化審法",
    "高圧ガス保安法", "船舶安全法", "航空法", "港則法", "道路法", "特定化学物質障害予防規則", "特化則",
    "有機溶剤中毒予防規則", "有機則", "水質汚濁防止法", "大気汚染防止法", "廃棄物の処理及び清掃に関する法律",
    "廃棄物処理法", "海洋汚染等及び海上災害の防止に関する法律", "火薬類取締法", "外国為替及び外国貿易法",
    "Industrial Safety and Health", "Fire Service Act", "Fire Service Law",
    "Poisonous and Deleterious Substances Control", "Chemical Substances Control Law", "High Pressure Gas Safety"};
// Words in section 8 that show Chinese occupational exposure limits.
inline constexpr std::array<std::string_view, 3> CHINA_OEL_KEYWORDS = {"GBZ", "职业接触限值", "职业卫生"};

// The law keywords of a country.
std::span<const std::string_view> country_law_keywords(TargetCountry country);

// "Japan", "China", "Taiwan", "Korea".
std::string_view target_country_name(TargetCountry country);

// Warning lines for the country (none for Japan), in a fixed order.
std::vector<std::string> check_country_rules(const SdsRoot& root, TargetCountry country);

// The gaps of the country's checks, in a fixed order, with the country and its standard.
ComplianceDiff compliance_gaps(const SdsRoot& root, TargetCountry country);

// True when "RegulatoryInformation" is present and its compact JSON text (member names
// included) holds one of the keywords; case-sensitive substring tests.
bool mentions_any_keyword(const SdsRoot& root, std::span<const std::string_view> keywords);

// True when some "EmergencyContact" entry of the supplier or of the domestic manufacturer
// has a non-empty "Phone" (only spaces counts); the company's own "Phone" does not.
bool has_emergency_phone(const SdsRoot& root);

}  // namespace trelvik
