#pragma once
// A cap on the list entries that the value-road readers build while it is in force on the
// calling thread. Every entry of a list of records takes the memory of a whole record
// (more than a kilobyte for the larger ones) however little text stood for it, so a long
// list of "{}" would cost far more than the text it came from; the cap bounds that cost
// before any entry is made.
#include <cstddef>

namespace trelvik {

class ListEntryBudget {
 public:
  // Puts a budget of `max_entries` in force on this thread until destruction; a budget
  // already in force is set aside meanwhile.
  explicit ListEntryBudget(std::size_t max_entries);
  ~ListEntryBudget();
  ListEntryBudget(const ListEntryBudget&) = delete;
  ListEntryBudget& operator=(const ListEntryBudget&) = delete;

 private:
  friend void charge_list_entries(std::size_t entries);
  std::size_t max_;
  std::size_t used_ = 0;
  ListEntryBudget* outer_;
};

// Charges `entries` to the budget in force on this thread (none: nothing happens). Over
// it, fails with a reading error marked too_large: "more than N list entries".
void charge_list_entries(std::size_t entries);

}  // namespace trelvik
