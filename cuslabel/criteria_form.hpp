// The criteria form of the mailing labels: two pages of fields walked through with the field
// editor. [Enter] or [F2] takes a field, [F1] goes back one, [F3] and [F4] turn the page, [Esc]
// on page 1 turns to the print options and on page 2 prints, [F10] leaves to the menu.
#pragma once

#include "cuslabel/label_program.hpp"
#include "frame/program_runner.hpp"

namespace qdn::cuslabel {

// Shows the form from page 1 until the user leaves the program: it returns only by the jump
// of leaveToMenu.
void runCriteriaForm(ProgramContext& context, LabelProgram& program);

// The program's main menu: the criteria are set up at its first entry; after a restart the
// form comes back with them as they were.
MainMenu labelMainMenu(LabelProgram& program);

}  // namespace qdn::cuslabel
