// The register's criteria form, its main menu: the day, the range of invoices and the states
// to include. Esc produces the report; F10 leaves to the menu.
#pragma once

#include "frame/program_runner.hpp"
#include "invregst/register_program.hpp"

namespace qdn::invregst {

// The defaults of each entry of the form: today, invoices 1 to the day's count, its weekday.
// The include answers are left as they stand.
void setFormDefaults(ProgramContext& context, RegisterProgram& program);

// The form until F10; every report comes back to it with the defaults set again.
void runCriteriaForm(ProgramContext& context, RegisterProgram& program);

MainMenu registerMainMenu(RegisterProgram& program);

}  // namespace qdn::invregst
