// The label program on the headless platform before its form is first shown: a KEYS.FIL with
// the highest customer number of each store and the city list of the option groups, written by
// the test, then the start-up as the real program runs it. The form runs until the key script
// is used up.
//
// Caps Lock is on from the first frame, so a plain letter key arrives as a capital: the
// scripts type "y" for Y and "C" (the shifted key) for a small c.
#pragma once

#include <array>
#include <string>

#include "cuslabel/criteria_form.hpp"
#include "cuslabel/label_criteria.hpp"
#include "frame/control_flow.hpp"
#include "frame/keys_file.hpp"
#include "frame/program_start.hpp"
#include "support/headless_program.hpp"

namespace qdn::testing {

struct LabelForm {
  // Highest customer numbers of stores 1 to 4.
  explicit LabelForm(std::array<int, 4> highest = {120, 345, 0, 9999},
                     const char* displayType = colourDisplay) {
    HandOverState& state = program.context.state;
    state.displayType = displayType;
    initHandOverState(state);
    auto& cities = state.optionText[6];
    for (int c = 1; c <= 25; ++c) cities[c] = "TOWN " + std::to_string(c) + "   ";
    KeysFile keys;
    keys.open(state);
    for (int store = 1; store <= 4; ++store)
      keys.setNumber(6 + store, 2, static_cast<Number>(highest[store - 1]));
    keys.close();
    startProgram(program.context);
    cuslabel::startLabelProgram(program.context, labels);
  }

  // Runs the form until the script is used up ("waiting") or the program is left ("left for
  // MENU.EXE").
  std::string run() {
    try {
      cuslabel::runCriteriaForm(program.context, labels);
    } catch (const platform::ScriptEnded&) {
      return "waiting";
    } catch (const StartNextProgram& next) {
      return "left for " + next.name;
    }
  }

  platform::ScriptedKeyboard& keys() { return program.keys(); }
  std::string row(int r) const { return program.text(r, 1, 80); }
  Text& criterion(int k) { return labels.criteria[static_cast<std::size_t>(k)]; }
  // The field the cursor waits in shows the cursor block at its start.
  bool cursorAt(int row, int column) const { return program.text(row, column, 1) == "\xdb"; }

  HeadlessProgram program;
  cuslabel::LabelProgram labels;
};

// A row of the screen as a test writes it: the text, blank-padded to 80 columns.
inline std::string screenRow(std::string text) {
  text.resize(80, ' ');
  return text;
}

}  // namespace qdn::testing
