// LOOK on the headless platform over a demo store: the screen, the printout and the program
// it hands over to.
#pragma once

#include "look/look_screen.hpp"
#include "look_store.hpp"
#include "support/program_scenario.hpp"

namespace qdn::testing {

struct LookScenario : ProgramScenario {
  LookScenario() : ProgramScenario(ProgramId::look) {
    demo::writeDemoStore({.directory = data.prefix(), .today = demoToday});
    headless.clock.set({2026, 12, 24, 10, 0, 0});
    context.state.station.printerDestination = "file:" + data.file("PRINTER.OUT");
  }
  std::string run() { return ProgramScenario::run(look::lookMainMenu(session)); }
  // The row of the list that shows the line naming file, 0 when none is shown.
  int rowOf(const std::string& file) const {
    for (int r = look::firstListRow; r <= look::lastListRow; ++r)
      if (row(r).find(" " + file + " ") != std::string::npos ||
          row(r).find(" " + file + ":") != std::string::npos)
        return r;
    return 0;
  }
  // Down to the first line of the file: the number of keys to press.
  int linesBefore(const std::string& file) const {
    for (std::size_t k = 0; k < session.lines.size(); ++k)
      if (session.lines[k].file == file) return static_cast<int>(k);
    return -1;
  }
  void selectLineOf(const std::string& file) {
    for (int k = 0; k < linesBefore(file); ++k)
      keys().pressWhenAsked(platform::Key::extendedKey(80));
  }

  look::LookSession session;
};

}  // namespace qdn::testing
