// The field editor every value of the suite is typed through: context.field says what to enter
// and where, context.result receives the text. An entry ends normally with Enter (or at once
// for the immediate types); otherwise it does not come back: an enabled function key or Esc
// throws EntryAbandoned to the program's dispatch, Ctrl-C shows the interrupt screen and
// Ctrl-D the command screen.
#pragma once

#include <functional>
#include <optional>

#include "frame/program_context.hpp"

namespace qdn {

// Runs one entry. A month-day field (type 8) in a program without them, or a type outside
// 1..8, is a programming error: std::logic_error.
void editField(ProgramContext& context);

// A menu's one-digit choice of 1 to highest, at the cursor: the digit, or nothing for an empty
// entry (a menu beeps and asks again). Esc leaves as editField does, with the escape action.
std::optional<int> menuChoice(ProgramContext& context, int highest, int escapeAction);

// A program's own menu: menuChoice asked until a choice is made, an empty entry beeping (then
// afterBeep, where the menu redraws something). Esc with the escape action calls leave, which
// leaves the program and does not return; any other abandoned entry goes on to the caller.
int askMenuChoice(ProgramContext& context, int highest, int escapeAction,
                  const std::function<void()>& leave, const std::function<void()>& afterBeep = {});

}  // namespace qdn
