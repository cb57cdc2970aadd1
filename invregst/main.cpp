// INVREGST, the invoice register: its main menu is the criteria form.
#include "frame/program_runner.hpp"
#include "invregst/criteria_form.hpp"

int main() {
  qdn::invregst::RegisterProgram program;
  return qdn::programMain(qdn::traitsOf(qdn::ProgramId::invregst),
                          qdn::invregst::registerMainMenu(program));
}
