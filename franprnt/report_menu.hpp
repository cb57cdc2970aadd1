// FRANPRNT's main menu: the weekly and the monthly report; Esc goes back to the program that
// started FRANPRNT (FRANLOG or the menu), as the exit of the frame decides.
#pragma once

#include "frame/program_runner.hpp"

namespace qdn::franprnt {

MainMenu reportsMainMenu();

}  // namespace qdn::franprnt
