// FRANPRNT, the weekly and monthly franchise reports from the day logs.
#include "frame/program_runner.hpp"
#include "franprnt/report_menu.hpp"

int main() {
  return qdn::programMain(qdn::traitsOf(qdn::ProgramId::franprnt),
                          qdn::franprnt::reportsMainMenu());
}
