// CUSLABEL, the mailing label program: its main menu is the criteria form.
#include "cuslabel/criteria_form.hpp"
#include "frame/program_runner.hpp"

int main() {
  qdn::cuslabel::LabelProgram program;
  return qdn::programMain(qdn::traitsOf(qdn::ProgramId::cuslabel),
                          qdn::cuslabel::labelMainMenu(program));
}
