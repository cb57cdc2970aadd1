// The help pages on the screen, in the frame of the suite. From one page the others are a key
// away: PgUp/PgDn turn them, a program's menu key (1 to 7, F8 to F10, R, E) opens its page, Esc
// returns.
#pragma once

#include <string_view>

#include "frame/program_context.hpp"

namespace qdn {

// The page of that name ("MENU" when there is none).
void showHelp(ProgramContext& context, std::string_view name);

}  // namespace qdn
