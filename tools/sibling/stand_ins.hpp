// The stand-ins of the suite's programs outside the back office: the rentals and sales program
// The stand-in of the suite's program outside the back office: the rentals and sales program.
// It shows one screen that says what it is and goes back to the menu with a token of its own;
// it can also enter the merchandise editor the way the rentals menu does, so that the editor's
// way back to it can be tried.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "frame/program_context.hpp"

namespace qdn {

struct StandIn {
  ProgramTraits traits;                   // its name ("RENT.EXE") and its token ("RENT")
  std::string_view title;                 // "RENTALS & SALES - STAND-IN"
  std::string_view description;           // the menu's line for it
  std::array<std::string_view, 2> about;  // what the real program does
  bool entersMerchandise;                 // offers MERCH.EXE, entered with slot 8 = "F-RENT"
};

std::span<const StandIn> standIns();
// The stand-in of that program file name ("RENT.EXE"), null for none.
const StandIn* standInNamed(std::string_view programName);

// The stand-in's screen until the user leaves it: back to the menu, or into the merchandise
// editor.
void runStandIn(ProgramContext& context, const StandIn& standIn);

}  // namespace qdn
