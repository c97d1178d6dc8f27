/*
 * Keeps a per-thread chain of budgets. Each constructor makes itself current and remembers the
 * outer one, its destructor restores that one, and charges go only to the innermost.
 */
#include "records/list_entry_budget.hpp"

#include <string>

#include "json/read_error.hpp"

namespace trelvik {

namespace {
thread_local ListEntryBudget* t_budget = nullptr;
}  // namespace

ListEntryBudget::ListEntryBudget(std::size_t max_entries) : max_(max_entries), outer_(t_budget) {
  t_budget = this;
}

ListEntryBudget::~ListEntryBudget() { t_budget = outer_; }

void charge_list_entries(std::size_t entries) {
  ListEntryBudget* b = t_budget;
  if (!b) return;
  // used_ never exceeds max_, so this subtraction cannot wrap.
  if (entries > b->max_ - b->used_)
    fail_too_large(ReadError{"more than " + std::to_string(b->max_) + " list entries"});
  b->used_ += entries;
}

}  // namespace trelvik
