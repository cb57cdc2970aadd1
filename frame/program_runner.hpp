// The top of every program: start-up, then the main menu in a loop that catches the jumps.
// A restart or an error (after its screen) enters the main menu afresh; the start of the next
// program and the end of the program leave the loop.
#pragma once

#include <functional>

#include "frame/program_context.hpp"

namespace qdn {

using MainMenu = std::function<void(ProgramContext&)>;

// Runs the program until it ends or another program replaces it; the exit status for main.
int runProgram(ProgramContext& context, const MainMenu& mainMenu);

// main of a program of the suite on the real terminal: the hand-over state from the file named
// by QDN_HANDOVER, or in development mode from the settings; a damaged hand-over file or
// configuration gives a clear message on stderr and exit status 2. A tool that needs no store
// skips the store's configuration files in development mode.
enum class StoreConfiguration { load, skip };
int programMain(const ProgramTraits& traits, const MainMenu& mainMenu,
                StoreConfiguration configuration = StoreConfiguration::load);

}  // namespace qdn
