/*
 * Checks how keys and text reach a program's keyboard and screen, with a headless program whose
 * console can be read back. Macro characters are first turned into keys, then queued and polled in
 * order. The screen tests write or clear cells, then read text, attributes and the cursor to show
 * what changed and what was left alone.
 */
#include <gtest/gtest.h>

#include "frame/video.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using platform::Key;

TEST(QueueKeys, MacroCharactersBecomeFunctionAndAltKeys) {
  struct Case {
    int code;
    Key key;
  };
  // Codes 201 to 210 give F1 to F10, and 211 to 220 give Alt+1 to Alt+9, then Alt+0. The
  // neighbours 200 and 221 stay typed characters.
  for (Case c : {Case{65, Key::typed(65)}, Case{201, Key::function(1)},
                 Case{210, Key::function(10)}, Case{211, Key::altDigit(1)},
                 Case{220, Key::altDigit(0)}, Case{200, Key::typed(200)},
                 Case{221, Key::typed(221)}, Case{13, Key::typed(13)}}) {
    SCOPED_TRACE(c.code);
    auto keys = keysOfMacro(std::string(1, static_cast<char>(c.code)));
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0], c.key);
  }
}

TEST(QueueKeys, DeliversTheKeysAsIfTyped) {
  testing::HeadlessProgram program;
  program.keys().typeAhead("zz");
  queueKeys(program.context, "A\xc9\r");
  auto& keyboard = program.context.keyboard();
  EXPECT_EQ(keyboard.poll(), Key::typed('A'));
  EXPECT_EQ(keyboard.poll(), Key::function(1));
  EXPECT_EQ(keyboard.poll(), Key::typed(13));
  // The two z keys waiting beforehand were dropped, which is why the first poll gave A.
  EXPECT_EQ(program.keys().discarded(), 2);
}

TEST(WriteScreenText, PageZeroOnlyAndTheCursorStays) {
  testing::HeadlessProgram program;
  auto& console = program.headless.console;
  console.locate(4, 4);
  writeScreenText(program.context, 0, "PLEASE WAIT...", 9, 1, 143);
  EXPECT_EQ(program.text(9, 1, 14), "PLEASE WAIT...");
  EXPECT_EQ(console.cell(9, 1).attribute, 143);
  EXPECT_EQ(console.cursorRow(), 4);
  // Other pages and an empty text must both leave row 10 blank.
  for (int page : {1, 3, 4, -1}) writeScreenText(program.context, page, "X", 10, 1, 7);
  writeScreenText(program.context, 0, "", 10, 1, 7);
  EXPECT_EQ(program.text(10, 1, 1), " ");
}

TEST(ClearWindow, BlanksTheBottomRowsWhiteOnBlack) {
  testing::HeadlessProgram program;
  auto& console = program.headless.console;
  for (int row = 1; row <= 25; ++row) console.writeCells(row, 1, std::string(80, '*'), 30);
  clearWindow(program.context, 23, 1, 25, 80);
  EXPECT_EQ(console.rowText(22), std::string(80, '*'));
  EXPECT_EQ(console.rowText(23), std::string(80, ' '));
  EXPECT_EQ(console.cell(25, 80).attribute, 7);
}

}  // namespace
}  // namespace qdn
