// The password dialog in front of the add, edit and remove functions. Function k asks for the
// level in passwordLevel entry k: 0 or blank asks nothing. The password of level v is company
// slot 28 + v, and a password of a lower level number opens a higher one; only levels 1 to 9
// exist, as the slots from 38 on hold other settings. The station's master password (a salted
// hash, never the text) opens every level, a negative one included. The typed text shows as
// stars and is wiped after each check.
#pragma once

#include <string_view>

#include "frame/program_context.hpp"

namespace qdn::merch {

enum class PasswordOutcome { accepted, cancelled };

inline constexpr int highestPasswordLevel = 9;
inline constexpr int passwordAttempts = 5;

// The dialog at (row, column). Five wrong passwords in a row end the program (EndProgram).
PasswordOutcome checkPassword(ProgramContext& context, std::string_view name, int levelIndex,
                              int row, int column);

// Whether the typed text opens level v: a level slot from 1 to v (at most 9), else the master
// password. Empty slots and an empty master setting match nothing.
bool opensLevel(const HandOverState& state, int level, std::string_view typed);

}  // namespace qdn::merch
