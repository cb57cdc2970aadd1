// The item editor's menu and its three functions. Each function asks its password once per
// visit and loops until Esc at its number prompt; the menu is shown afresh after each.
#pragma once

#include "frame/program_runner.hpp"
#include "merch/merch_program.hpp"

namespace qdn::merch {

// The menu until the user leaves (Esc) or the program ends; never returns.
[[noreturn]] void merchMenu(ProgramContext& context, MerchProgram& program);
void addItems(ProgramContext& context, MerchProgram& program);
void editItems(ProgramContext& context, MerchProgram& program);
void removeItems(ProgramContext& context, MerchProgram& program);
// Closes MERCH.FIL (and the counters' lock file) and leaves to the menu, or to the rentals
// program it was entered from.
[[noreturn]] void leaveMerch(ProgramContext& context, MerchProgram& program);

// The program's main menu for programMain: start-up once, then the menu.
MainMenu merchMainMenu(MerchProgram& program);

}  // namespace qdn::merch
