#include "llm/merge.hpp"

namespace trelvik {

bool sds_root_has_member(const SdsRoot& sheet, std::string_view key) {
  const RecordDesc& d = SdsRoot::descriptor();
  const std::size_t i = d.match_key(key);
  return i < d.fields.size() && d.fields[i].present(&sheet);
}

SdsRoot merge_datasheets(SdsRoot first, SdsRoot second) {
  for_each_sds_root_member([&](std::size_t, auto member) {
    if (!(first.*member)) first.*member = std::move(second.*member);
  });
  return first;
}

}  // namespace trelvik
