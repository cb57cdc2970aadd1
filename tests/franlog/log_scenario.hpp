// FRANLOG on the headless platform: the whole program from its FRANCHISE REPORTS MENU, on a
// data directory of its own. Today is 06-15-1990, the headless clock's date. Caps Lock is on
// from the first frame, so a plain letter key arrives as a capital.
#pragma once

#include <string>
#include <string_view>

#include "franlog/log_menu.hpp"
#include "franlog/log_program.hpp"
#include "platform/keyboard.hpp"
#include "support/golden.hpp"
#include "support/program_scenario.hpp"

namespace qdn::franlog::testing {

inline constexpr std::string_view today = "06-15-1990";
inline constexpr const char* todayLog = "06-15-90.LOG";

inline ::testing::AssertionResult matchesLogScreen(std::string_view name,
                                                   const std::string& screen) {
  return qdn::testing::matchesGoldenScreen("franlog", name, screen);
}

class LogScenario : public qdn::testing::ProgramScenario {
 public:
  LogScenario() : ProgramScenario(ProgramId::franlog) { context.state.messagePause = 1; }

  std::string run() { return ProgramScenario::run(logMainMenu(program)); }

  LogScenario& type(std::string_view text) {
    keys().type(text);
    return *this;
  }
  LogScenario& press(platform::Key key) {
    keys().press(key);
    return *this;
  }
  LogScenario& f(int k) { return press(platform::Key::function(k)); }
  LogScenario& esc() { return type("\x1b"); }
  LogScenario& enter() { return type("\r"); }

  // The text of a log on disk, its lines joined by "|", CR LF checked.
  std::string logOnDisk(const std::string& name) const {
    std::string bytes = data.read(name);
    std::string joined;
    for (std::size_t start = 0; start < bytes.size();) {
      std::size_t end = bytes.find("\r\n", start);
      if (end == std::string::npos) return joined + "|unended:" + bytes.substr(start);
      joined += (joined.empty() ? "" : "|") + bytes.substr(start, end - start);
      start = end + 2;
    }
    return joined;
  }

  LogProgram program;
};

}  // namespace qdn::franlog::testing
