// The FRANCHISE REPORTS MENU and the three day flows it leads to: add a new day (its figures
// proposed from the day's invoices), edit a day, remove a day.
#pragma once

#include "frame/program_runner.hpp"
#include "franlog/log_program.hpp"

namespace qdn::franlog {

MainMenu logMainMenu(LogProgram& program);

}  // namespace qdn::franlog
