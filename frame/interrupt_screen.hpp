// The screen Ctrl-C brings up inside a field: leave to the operating system or start the
// program over at its main menu.
#pragma once

#include "frame/program_context.hpp"

namespace qdn {

// Waits for one key: "X" throws EndProgram{0}, any other key RestartAtMainMenu. Only the
// capital counts; with Caps Lock on, as every frame leaves it, the plain x key delivers it.
[[noreturn]] void showInterruptScreen(ProgramContext& context);

}  // namespace qdn
