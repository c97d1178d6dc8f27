#pragma once
// Joining partial sheets, and the members of SdsRoot as one compile-time list so that
// code over the whole sheet (merging, reading a reply section by section) is written once
// for all seventeen members instead of once per section.
#include <cstddef>
#include <string_view>
#include <tuple>
#include <utility>

#include "records/root.hpp"

namespace trelvik {

// The members of SdsRoot in declared order: entry i is the member whose key is
// SDS_ROOT_KEYS[i].
inline constexpr auto SDS_ROOT_MEMBERS = std::make_tuple(
    &SdsRoot::datasheet, &SdsRoot::identification, &SdsRoot::hazard_identification,
    &SdsRoot::composition, &SdsRoot::first_aid_measures, &SdsRoot::fire_fighting_measures,
    &SdsRoot::accidental_release_measures, &SdsRoot::handling_and_storage,
    &SdsRoot::exposure_control, &SdsRoot::physical_chemical_properties,
    &SdsRoot::stability_reactivity, &SdsRoot::toxicological_information,
    &SdsRoot::ecological_information, &SdsRoot::disposal_considerations,
    &SdsRoot::transport_information, &SdsRoot::regulatory_information,
    &SdsRoot::other_information);
inline constexpr std::size_t SDS_ROOT_MEMBER_COUNT = std::tuple_size_v<decltype(SDS_ROOT_MEMBERS)>;
static_assert(SDS_ROOT_MEMBER_COUNT == std::size(SDS_ROOT_KEYS));

// Calls f(index, member pointer) for every member of SdsRoot, in declared order.
template <class F>
void for_each_sds_root_member(F&& f) {
  [&]<std::size_t... I>(std::index_sequence<I...>) {
    (f(I, std::get<I>(SDS_ROOT_MEMBERS)), ...);
  }(std::make_index_sequence<SDS_ROOT_MEMBER_COUNT>{});
}

// True when the member with this key (one of SDS_ROOT_KEYS) is present in the sheet.
// Any other key gives false.
bool sds_root_has_member(const SdsRoot& sheet, std::string_view key);

// Per member, in declared order: the first sheet's member when it has one, else the
// second sheet's (present or absent). Presence is the only test: an empty record or an
// empty list wins. Members are never combined.
SdsRoot merge_datasheets(SdsRoot first, SdsRoot second);

}  // namespace trelvik
