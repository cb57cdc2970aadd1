// The two criteria pages of a listing on the frame's form engine: page 1 says which units and
// how to print, page 2 which columns. [Esc] prints (or asks for a column first), [F3] and [F4]
// turn the page, [F1] goes back a field, [F10] leaves to the menu.
#pragma once

#include "frame/program_runner.hpp"
#include "listings/listing_kind.hpp"
#include "listings/listing_program.hpp"

namespace qdn::listings {

// The pages from page 1 until the user leaves: returns only by the jump of leaveToMenu.
void runCriteriaPages(ProgramContext& context, ListingProgram& program);

// The program's main menu for the kind: the program is set up at its first entry; after a
// restart page 1 comes back in full with the criteria and flags as they were.
MainMenu listingMainMenu(ListingProgram& program);
// The same for a program of its own, as main runs it.
MainMenu listingMainMenu(const ListingKind& kind);

}  // namespace qdn::listings
