// Start-up and exit of a program of the suite, and the start of the next one.
#pragma once

#include <string>

#include "frame/control_flow.hpp"
#include "frame/program_context.hpp"

namespace qdn {

// The start-up steps before the main menu: the program's name, today's date and day number
// (but MERCH), KEYS.FIL opened (but INVREGST and FRANLOG), and for the programs that write the
// shared files the interrupted updates of the data directory rolled back.
void startProgram(ProgramContext& context);

// The exit: the leaving screen (border style 4, CUSLABEL's disk notice), the token into slot 8,
// files closed, and the menu (or, for MERCH entered from the rentals menu, the rentals program;
// for FRANPRNT started by FRANLOG, FRANLOG again with slot 8 untouched; for FRANLOG slot 42
// cleared) started in place of this program. Does not return: throws StartNextProgram, which
// carries what the exit changed.
[[noreturn]] void leaveToMenu(ProgramContext& context, std::string_view title);
[[noreturn]] void leaveToMenu(ProgramContext& context);  // the title of the exit table

// Sets a slot of handOverText on the way out, noting in changes what it held before.
void setSlotForExit(HandOverState& state, ExitChanges& changes, int slot, Text value);

// The executable of a program of the suite: "MENU.EXE" in directory D is D + "menu".
std::string executablePath(const std::string& directory, const std::string& programName);

// Hands the state on and replaces this program by the named one. Returns only by throwing:
// ProgramError 53 naming the program when it is missing (or the error of writing the hand-over
// file). The changes the exit noted are then undone: the slots get their old values, KEYS.FIL
// is open again if it was, and the hand-over file holds that state.
void startNextProgram(ProgramContext& context, const StartNextProgram& next);

}  // namespace qdn
