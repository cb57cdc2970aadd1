/*
 * Checks the console's text screen through the headless version, which keeps characters and
 * attributes in cells that can be read back. Rows run from 1 to 25 and columns from 1 to 80. Text
 * goes in either at the cursor, which moves along, or by writeCells, which takes its own position
 * and attribute. Each test that draws starts with a fresh console, so none depends on another.
 */
#include <gtest/gtest.h>

#include "platform/headless_console.hpp"

namespace qdn::platform {
namespace {

// From column 78, A to C fill the row up to column 80; D and E land in columns 1 and 2 of row 4,
// leaving the cursor at column 3.
TEST(Console, WritesAtTheCursorInTheCurrentAttributeAndWrapsAfterColumn80) {
  HeadlessConsole console;
  console.setColour(14, 1);
  console.locate(3, 78);
  console.write("ABCDE");
  EXPECT_EQ(console.cell(3, 78), (Cell{'A', attributeOf(14, 1)}));
  EXPECT_EQ(console.cell(3, 80).character, 'C');
  EXPECT_EQ(console.cell(4, 1).character, 'D');
  EXPECT_EQ(console.cursorRow(), 4);
  EXPECT_EQ(console.cursorColumn(), 3);
}

TEST(Console, BellCharacterBeepsWithoutMovingTheCursor) {
  HeadlessConsole console;
  console.locate(5, 10);
  console.write("\x07");
  EXPECT_EQ(console.beeps(), 1);
  EXPECT_EQ(console.cursorColumn(), 10);
  EXPECT_EQ(console.cell(5, 10).character, ' ');
}

TEST(Console, LineEndsGoToColumnOneOfTheNextRowAndStopAtTheBottom) {
  HeadlessConsole console;
  console.locate(24, 5);
  console.writeLine("x");
  EXPECT_EQ(console.cursorRow(), 25);
  EXPECT_EQ(console.cursorColumn(), 1);
  // On the last row the cursor has nowhere lower to go, and y stays in row 25: the screen doesn't
  // scroll.
  console.writeLine("y");
  EXPECT_EQ(console.cursorRow(), 25);
  EXPECT_EQ(console.cell(25, 1).character, 'y');
}

TEST(Console, GlyphsBelow32AreShownNotInterpreted) {
  HeadlessConsole console;
  console.locate(1, 1);
  console.write("\x16\x18\x19\x1a\x1b");
  EXPECT_EQ(console.rowText(1).substr(0, 5), "\x16\x18\x19\x1a\x1b");
}

TEST(Console, WriteCellsLeavesTheCursorAndDropsWhatPassesTheLastCell) {
  HeadlessConsole console;
  console.locate(2, 2);
  // X and Y take the last two cells of the screen, so Z has no place.
  console.writeCells(25, 79, "XYZ", 143);
  EXPECT_EQ(console.cell(25, 79), (Cell{'X', 143}));
  EXPECT_EQ(console.cell(25, 80), (Cell{'Y', 143}));
  EXPECT_EQ(console.cursorRow(), 2);
  EXPECT_EQ(console.cursorColumn(), 2);
  console.writeCells(26, 1, "Q", 7);  // outside: nothing
  console.writeCells(0, 1, "Q", 7);
}

TEST(Console, ClearRectBlanksOnlyTheRectangle) {
  HeadlessConsole console;
  for (int row = 1; row <= 25; ++row) console.writeCells(row, 1, std::string(80, '#'), 30);
  console.clearRect(23, 1, 25, 80, 7);
  EXPECT_EQ(console.rowText(22), std::string(80, '#'));
  for (int row = 23; row <= 25; ++row) {
    EXPECT_EQ(console.rowText(row), std::string(80, ' '));
    EXPECT_EQ(console.cell(row, 40).attribute, 7);
  }
}

// The value is background times 16 plus the low four bits of the foreground, with 128 added for a
// foreground above 15: 31 on 0 gives 15 + 128 = 143, and 15 on 4 gives 64 + 15 = 79.
TEST(Console, AttributeCarriesBlinkForForegroundsAbove15) {
  EXPECT_EQ(attributeOf(31, 0), 143);
  EXPECT_EQ(attributeOf(15, 4), 79);
  EXPECT_EQ(attributeOf(14, 9), 158);  // a background above 7 reaches the blink bit
  EXPECT_EQ(attributeOf(0, 7), 112);
}

}  // namespace
}  // namespace qdn::platform
