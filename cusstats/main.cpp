// CUSSTATS, the customer statistics program: its main menu is the criteria form.
#include "cusstats/stats_form.hpp"
#include "frame/program_runner.hpp"

int main() {
  qdn::cusstats::StatsProgram program;
  return qdn::programMain(qdn::traitsOf(qdn::ProgramId::cusstats),
                          qdn::cusstats::statisticsMainMenu(program));
}
