// The criteria form of the customer statistics: page 1 the selection, page 2 the report
// options. [Enter] or [F2] takes a field, [F1] goes back one, [F3] and [F4] turn the page,
// [F10] leaves to the menu; [Esc] prints, except that page 1 turns to page 2 until that page
// has been seen once.
#pragma once

#include "cusstats/stats_program.hpp"
#include "frame/program_runner.hpp"

namespace qdn::cusstats {

// Shows the form from page 1 until the user leaves the program (leaveToMenu's jump).
void runStatisticsForm(ProgramContext& context, StatsProgram& program);

// The program's main menu: the criteria are set up at its first entry; after a restart the
// form comes back with them as they were.
MainMenu statisticsMainMenu(StatsProgram& program);

}  // namespace qdn::cusstats
