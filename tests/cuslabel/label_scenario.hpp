// CUSLABEL on the headless platform, on a small store written by code (see
// customer_scenario.hpp): the customer files of the data directory, a KEYS.FIL with the highest
// number of each store, and a city list (CITY01 .. CITY25). Today is 06-15-1990,
// the headless clock's date.
//
// A test either runs the whole program from its main menu (run: startProgram, then the criteria
// form, until the key script is used up or the program leaves) or starts it as the main menu's
// first entry does (start) and then drives one of the program's steps itself.
//
// Caps Lock is on from the first frame, so a plain letter key arrives as a capital: the
// scripts type "y" for Y and "C" (the shifted key) for a small c.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "cuslabel/criteria_form.hpp"
#include "cuslabel/label_criteria.hpp"
#include "cuslabel/label_program.hpp"
#include "cuslabel/label_selection.hpp"
#include "frame/program_start.hpp"
#include "frame/sort_file.hpp"
#include "support/customer_scenario.hpp"
#include "support/golden.hpp"

namespace qdn::testing {

// Golden files of CUSLABEL: tests/golden/cuslabel/<name>.print and .screen.
inline ::testing::AssertionResult matchesLabelPrint(std::string_view name,
                                                    const std::string& printed) {
  return matchesGoldenPrint("cuslabel", name, printed);
}
inline ::testing::AssertionResult matchesLabelScreen(std::string_view name,
                                                     const std::string& screen) {
  return matchesGoldenScreen("cuslabel", name, screen);
}

// Numbers between the customers of a store stay blank records.
class LabelScenario : public CustomerScenario<LabelScenario> {
 public:
  LabelScenario() : CustomerScenario(ProgramId::cuslabel, CustomerGaps::blank) {}

  void setCity(int code, std::string_view name) {
    context.state.optionText[6][code] = std::string(name);
  }
  // A monochrome display: the colour pairs of that display type.
  void monochrome() {
    context.state.displayType = monochromeDisplay;
    initHandOverState(context.state);
  }

  // The whole program from its main menu; how the run ended (see ProgramScenario::run). The
  // main menu is the same one from run to run: a second run is a restart of the program.
  std::string run() {
    writeFiles();
    return ProgramScenario::run(mainMenu_);
  }
  // The program as its main menu starts it, before the form is first shown: criteria at their
  // defaults. For tests that drive the program's steps one at a time.
  void start() {
    writeFiles();
    startProgram(context);
    cuslabel::startLabelProgram(context, labels);
  }

  Text& criterion(int k) { return labels.criteria[static_cast<std::size_t>(k)]; }

  // The store and number of work-file records 1..selectedCount, as "s-n".
  std::string workFile() const {
    std::string list;
    for (int i = 1; i <= labels.selectedCount; ++i) {
      auto record = cuslabel::labelSortRecordOf(readSortEntry(context, SortVariant::textKey, i));
      if (!list.empty()) list += " ";
      list += std::to_string(record.store) + "-" + std::to_string(record.customer);
    }
    return list;
  }

  // The page of the form on the screen: 1 or 2, 0 for another screen.
  int page() const {
    if (text(3, 1, 8) == " PAGE 1 ") return 1;
    if (text(3, 1, 8) == " PAGE 2 ") return 2;
    return 0;
  }

  cuslabel::LabelProgram labels;

 private:
  MainMenu mainMenu_ = cuslabel::labelMainMenu(labels);
};

}  // namespace qdn::testing
