// The forms that ask for a report's period: the week's last day or the month, one field each.
// Enter takes the value (checked as every date of the suite is), Esc prints the report, F10
// goes back to the reports menu.
#pragma once

#include "frame/program_context.hpp"

namespace qdn::franprnt {

void runWeeklyForm(ProgramContext& context);
void runMonthlyForm(ProgramContext& context);

}  // namespace qdn::franprnt
