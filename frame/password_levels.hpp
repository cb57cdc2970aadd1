// The password levels of the protected functions as a station's settings give them, for
// example "8=3, 9=2, 10=1": entry k (1 to 60) requires level v. Entries not named stay blank,
// which asks no password.
#pragma once

#include <array>
#include <string_view>

#include "frame/hand_over_state.hpp"

namespace qdn {

using PasswordLevels = std::array<Text, 61>;  // passwordLevel of the hand-over state, 1..60

// The levels of the text; std::invalid_argument saying what is wrong for a malformed one (an
// entry without "=", an entry outside 1 to 60 or named twice, a level that is not a whole
// number of at most four digits, with or without a minus).
PasswordLevels passwordLevelsFrom(std::string_view text);

}  // namespace qdn
