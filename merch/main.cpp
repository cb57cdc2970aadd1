// MERCH, the merchandise item editor: its main menu adds, edits and removes items.
#include "frame/program_runner.hpp"
#include "merch/merch_menu.hpp"

int main() {
  qdn::merch::MerchProgram program;
  return qdn::programMain(qdn::traitsOf(qdn::ProgramId::merch), qdn::merch::merchMainMenu(program));
}
