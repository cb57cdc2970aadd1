// CUSSTATS on the headless platform, on a small store written by code (see
// customer_scenario.hpp): the customer files of the data directory, preallocated, a KEYS.FIL
// with the highest number of each store, and a city list (CITY01 .. CITY25). Today is 06-15-1990,
// the headless clock's date, so tomorrowText is 06-16-1990.
//
// A test either runs the whole program from its main menu (run) or starts it as the main
// menu's first entry does (start) and then drives one of the program's steps itself.
//
// Caps Lock is on from the first frame, so a plain letter key arrives as a capital: the
// scripts type "y" for Y and "B" (the shifted key) for a small b.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cusstats/stats_criteria.hpp"
#include "cusstats/stats_form.hpp"
#include "cusstats/stats_program.hpp"
#include "cusstats/stats_run.hpp"
#include "cusstats/stats_selection.hpp"
#include "frame/program_start.hpp"
#include "frame/sort_file.hpp"
#include "records/customer_pass.hpp"
#include "support/customer_scenario.hpp"
#include "support/golden.hpp"

namespace qdn::testing {

inline ::testing::AssertionResult matchesStatsPrint(std::string_view name,
                                                    const std::string& printed) {
  return matchesGoldenPrint("cusstats", name, printed);
}

class StatsScenario : public CustomerScenario<StatsScenario> {
 public:
  // The files are preallocated: a number up to the highest that holds no customer is an empty
  // cell.
  StatsScenario() : CustomerScenario(ProgramId::cusstats, CustomerGaps::emptyCells) {}

  std::string run() {
    writeFiles();
    return ProgramScenario::run(mainMenu_);
  }
  void start() {
    writeFiles();
    startProgram(context);
    cusstats::startStatsProgram(context, stats);
  }
  // The Esc that prints, as the form runs it; "waiting" when the script ran out first.
  std::string print() {
    try {
      cusstats::printCustomerStatistics(context, stats);
      return "done";
    } catch (const platform::ScriptEnded&) {
      return "waiting";
    }
  }

  Text& criterion(int k) { return stats.criteria[static_cast<std::size_t>(k)]; }
  Text& option(int k) { return stats.options[static_cast<std::size_t>(k)]; }

  // The keys and customer refs of work records 1..selectedCount, as "key:ref".
  std::string workFile() const {
    std::string list;
    for (int i = 1; i <= stats.selectedCount; ++i) {
      SortEntry e = readSortEntry(context, cusstats::statisticsSortVariant, i);
      if (!list.empty()) list += " ";
      list += trimRight(e.key) + ":" + trimRight(e.data);
    }
    return list;
  }
  int page() const {
    if (text(3, 1, 13) == " PAGE 1 OF 2 ") return 1;
    if (text(3, 1, 13) == " PAGE 2 OF 2 ") return 2;
    return 0;
  }

  cusstats::StatsProgram stats;

 private:
  MainMenu mainMenu_ = cusstats::statisticsMainMenu(stats);
};

}  // namespace qdn::testing
