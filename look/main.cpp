// LOOK, the store check: on the terminal from the error screen's D or the menu, or with
// --check without one, for a nightly job.
#include <iostream>
#include <string>
#include <vector>

#include "frame/program_runner.hpp"
#include "look/check_command.hpp"
#include "look/look_screen.hpp"

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (!arguments.empty()) return qdn::look::runCheckCommand(arguments, std::cout, std::cerr);
  qdn::look::LookSession session;
  // The store's configuration is checked, not loaded: a broken one must not stop the check.
  return qdn::programMain(qdn::traitsOf(qdn::ProgramId::look), qdn::look::lookMainMenu(session),
                          qdn::StoreConfiguration::skip);
}
