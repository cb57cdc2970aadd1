// Option list entries by number.
#include "records/option_lists.hpp"

#include <cmath>

namespace qdn {

// Tests the number before casting it to an index, so 26, -1, 2.5 and NaN return empty text without
// reading optionText.
std::string optionEntry(const HandOverState& state, int list, double number) {
  bool listed = number >= 0 && number <= lastOptionItem && number == std::floor(number);
  if (!listed) return "";
  return state.optionText.at(static_cast<std::size_t>(list))[static_cast<std::size_t>(number)];
}

}  // namespace qdn
