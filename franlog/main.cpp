// FRANLOG, the franchise daily log: its main menu is the FRANCHISE REPORTS MENU.
#include "frame/program_runner.hpp"
#include "franlog/log_menu.hpp"

int main() {
  qdn::franlog::LogProgram program;
  return qdn::programMain(qdn::traitsOf(qdn::ProgramId::franlog),
                          qdn::franlog::logMainMenu(program));
}
