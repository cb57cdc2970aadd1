// The DAILY FRANCHISE REPORT LOG: the 40 figures of a day on one screen. In add and edit mode
// the figures are edited and Esc saves a changed day; in remove mode they are only shown and
// the user is asked whether to remove the day.
#pragma once

#include "frame/program_context.hpp"
#include "franlog/log_program.hpp"

namespace qdn::franlog {

void runLogForm(ProgramContext& context, LogProgram& program);

}  // namespace qdn::franlog
