// FRANPRNT on the headless platform: the whole program from its menu, on a data directory of
// its own holding the day logs a test writes. Today is 06-15-1990, the headless clock's date;
// 06-10-1990 is a Sunday.
#pragma once

#include <map>
#include <string>
#include <string_view>

#include "franprnt/report_menu.hpp"
#include "support/golden.hpp"
#include "support/program_scenario.hpp"

namespace qdn::franprnt::testing {

// The log of a day as FRANLOG writes it: 50 lines ended CR LF, "0" where nothing is given.
inline std::string logBytes(const std::map<int, std::string>& values, int lines = 50) {
  std::string bytes;
  for (int line = 1; line <= lines; ++line) {
    auto value = values.find(line);
    bytes += (value == values.end() ? std::string("0") : value->second) + "\r\n";
  }
  return bytes;
}

// "06-10-1990" gives its log's name, "06-10-90.LOG".
inline std::string logName(std::string_view date) {
  return std::string(date.substr(0, 6)) + std::string(date.substr(8, 2)) + ".LOG";
}

class ReportScenario : public qdn::testing::ProgramScenario {
 public:
  ReportScenario() : ProgramScenario(ProgramId::franprnt) {
    context.state.messagePause = 1;
    context.state.companyText[1] = "VIDEO CITY";
  }

  std::string run() { return ProgramScenario::run(reportsMainMenu()); }

  void writeLog(std::string_view date, const std::map<int, std::string>& values) {
    data.write(logName(date), logBytes(values));
  }

  ReportScenario& type(std::string_view text) {
    keys().type(text);
    return *this;
  }
  ReportScenario& f(int k) {
    keys().press(platform::Key::function(k));
    return *this;
  }
  ReportScenario& esc() { return type("\x1b"); }
  ReportScenario& enter() { return type("\r"); }

  // From the menu: the report chosen, its period typed and taken, Esc, Enter at the printer
  // check.
  ReportScenario& printWeek(std::string_view lastDay) {
    return type("1").type(lastDay).enter().esc().enter();
  }
  ReportScenario& printMonth(std::string_view month) {
    return type("2").type(month).enter().esc().enter();
  }
};

}  // namespace qdn::franprnt::testing
