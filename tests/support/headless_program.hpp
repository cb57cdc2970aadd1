// A program context on the headless platform, with a data directory of its own: the screen,
// keys, printer, sounds and started programs are all there for a test to read and steer.
#pragma once

#include <string>

#include "frame/program_context.hpp"
#include "frame/screen_frame.hpp"
#include "platform/headless_platform.hpp"
#include "support/temp_directory.hpp"

namespace qdn::testing {

inline HandOverState defaultState(const std::string& dataDirectory) {
  HandOverState state;
  initHandOverState(state);
  state.dataDirectory = dataDirectory;
  state.programDirectory = dataDirectory;
  state.sortDirectory = dataDirectory;
  return state;
}

struct HeadlessProgram {
  explicit HeadlessProgram(ProgramId id = ProgramId::cuslabel)
      : context(headless.platform, defaultState(data.prefix()), traitsOf(id)) {
    context.handOverPath = data.file("handover.qdn");
  }

  // The text of row r from column c, n characters.
  std::string text(int row, int column, int length) const {
    return headless.console.rowText(row).substr(column - 1, length);
  }
  // The colour pair (1..9) whose attribute cell (row, column) has, 0 for none; pairs that share
  // an attribute (2 and 8) give the lower number.
  int pairOf(int row, int column) const {
    std::uint8_t attribute = headless.console.cell(row, column).attribute;
    for (int pair = 1; pair <= 9; ++pair)
      if (pairAttribute(context, pair) == attribute) return pair;
    return 0;
  }
  // The pairs of n cells from (row, column) as digits: "5333" is a cell of pair 5, three of 3.
  std::string pairs(int row, int column, int length) const {
    std::string digits;
    for (int c = column; c < column + length; ++c)
      digits += static_cast<char>('0' + pairOf(row, c));
    return digits;
  }
  platform::ScriptedKeyboard& keys() { return headless.keyboard; }
  int beeps() const { return headless.console.beeps(); }
  // Every byte sent to the printer so far.
  const std::string& printed() const { return headless.printer.bytes(); }

  TempDirectory data;
  platform::HeadlessPlatform headless;
  ProgramContext context;
};

}  // namespace qdn::testing
