// Option list entries by number.
#include "records/option_lists.hpp"

#include <cmath>

namespace qdn {

int optionItemOf(double number) {
  // NaN and huge values fail the range test, so the cast below never sees them; 2.5 fails the
  // floor test.
  bool listed = number >= 0 && number <= lastOptionItem && number == std::floor(number);
  return listed ? static_cast<int>(number) : -1;
}

std::string optionEntry(const HandOverState& state, int list, double number) {
  int item = optionItemOf(number);
  if (item < 0) return "";
  // Only item has been range-checked by now, so list goes through at().
  return state.optionText.at(static_cast<std::size_t>(list))[static_cast<std::size_t>(item)];
}

}  // namespace qdn
