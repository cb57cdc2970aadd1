// LOOK's one screen: the error the error screen showed when that brought the user here, the
// checks run with a progress line (Esc stops them), then the list of lines to scroll through.
// M on a line that offers a mend says what it will do and asks Y/N; P prints the list; Esc goes
// back to the menu.
#pragma once

#include "frame/program_runner.hpp"
#include "look/check_line.hpp"

namespace qdn::look {

// What the screen keeps across restarts of the main menu (after an error screen).
struct LookSession {
  ShownError shownError;  // taken from the hand-over state at the first start
  bool taken = false;
  bool checked = false;
  CheckLines lines;
  int selected = 0;
  int top = 0;
};

// The main menu of the program.
MainMenu lookMainMenu(LookSession& session);

// The rows the list fills.
inline constexpr int firstListRow = 4, lastListRow = 21;

}  // namespace qdn::look
