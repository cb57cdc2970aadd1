// The command screen (Ctrl-D in any field): run one command through /bin/sh, or open an
// interactive shell, and come back to the screen; Esc in its field runs the program's escape
// action 1.
#pragma once

#include <string>
#include <string_view>

#include "frame/program_context.hpp"

namespace qdn {

// Repeats until Esc (EntryAbandoned for escape action 1) or another key leaves it.
[[noreturn]] void runCommandScreen(ProgramContext& context);

// What /bin/sh is given for a typed command: the command in a shell of its own (so a syntax
// error in it cannot stop what follows), then, on the terminal the command wrote to, the prompt
// "Press [ENTER] to return to QDN Plus..." and the wait for Enter or Esc, other keys ringing the
// bell. The output stays in view until the user has read it.
std::string commandScript(std::string_view command);

}  // namespace qdn
