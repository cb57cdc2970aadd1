// The menu stand-in on the frame: it completes the hand-over state as the suite's menu does
// (the store's configuration files), offers the programs, starts the chosen one in its place,
// and, started again by a program, shows the token that program left in slot 8.
#pragma once

#include "frame/program_context.hpp"

namespace qdn {

inline constexpr ProgramTraits menuTraits{.programName = "MENU.EXE", .opensKeysFile = false};

// Slots of handOverText that no program gives a role, so that every program hands them on
// unchanged: the menu keeps its own notes there while the programs it started run.
inline constexpr int startedProgramSlot = HandOverState::startedByMenuSlot;  // last: "CUSLABEL"
inline constexpr int configurationSlot = 98;   // configurationLoaded once the files are in
inline constexpr std::string_view configurationLoaded = "LOADED";

enum class MenuStart {
  first,     // by the user: the state of the station, the configuration still to be loaded
  returned,  // by a program of the suite, which handed its state on
};

// The menu until the user leaves the suite (Esc, or "X" on the interrupt or error screen); the
// hand-over file is then deleted. Returns the exit status; starting a program ends the menu the
// way every program ends, inside runProgram. A configuration that cannot be loaded shows the
// error screen, and Enter there tries again.
int runMenu(ProgramContext& context, MenuStart start);

}  // namespace qdn
