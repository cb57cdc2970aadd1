// Entries of the option lists of optionText picked by a number read from a record (a city
// code, a purchase location, a player type). Only whole numbers 0 to 25 name an entry; any
// other value a file may hold gives a blank name, never an entry past the list.
#pragma once

#include <string>

#include "frame/hand_over_state.hpp"

namespace qdn {

struct OptionList {
  static constexpr int purchaseLocations = 4;
  static constexpr int playerTypes = 5;
  static constexpr int cities = 6;
  static constexpr int depreciationMethods = 8;
};

inline constexpr int lastOptionItem = 25;

std::string optionEntry(const HandOverState& state, int list, double number);
// The entry a number names, 0 to lastOptionItem; -1 for a number that names none.
int optionItemOf(double number);

}  // namespace qdn
