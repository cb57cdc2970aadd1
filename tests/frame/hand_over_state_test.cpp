/*
 * Checks the values initHandOverState puts into a state, the two printer code sets and the test
 * for network mode. initHandOverState chooses its colours by the display type already in the
 * state, so the monochrome test assigns that before the call.
 */
#include <gtest/gtest.h>

#include "frame/hand_over_state.hpp"

namespace qdn {
namespace {

TEST(InitHandOverState, ColourSetGivesThePairsAndTheirAttributeBytes) {
  HandOverState state;
  initHandOverState(state);
  EXPECT_EQ(state.displayType, colourDisplay);
  struct Case {
    int pair, foreground, background, attribute;
  };
  // The attribute is 16 times the background plus the foreground; a foreground of 16 or more loses
  // 16 and adds 128 instead. Pair 4 gives 16 * 4 + 15 + 128 = 207.
  for (Case c : {Case{1, 14, 0, 14}, Case{2, 15, 0, 15}, Case{3, 15, 4, 79}, Case{4, 31, 4, 207},
                 Case{5, 31, 0, 143}, Case{6, 14, 9, 158}, Case{7, 9, 0, 9}, Case{8, 15, 0, 15},
                 Case{9, 3, 0, 3}}) {
    SCOPED_TRACE(c.pair);
    EXPECT_EQ(pairForeground(state, c.pair), c.foreground);
    EXPECT_EQ(pairBackground(state, c.pair), c.background);
    EXPECT_EQ(state.colorTable[20 + c.pair], c.attribute);
    EXPECT_EQ(state.colorTableInt[20 + c.pair], c.attribute);
  }
  // Pairs 1 to 9 fill slots 21 to 29; slot 30 follows them with a value of its own, the same in
  // both tables.
  EXPECT_EQ(state.colorTable[30], 48);
  EXPECT_EQ(state.colorTableInt[30], 48);
}

TEST(InitHandOverState, MonochromeSetWhenTheDisplayIsMonochrome) {
  HandOverState state;
  state.displayType = monochromeDisplay;
  initHandOverState(state);
  EXPECT_EQ(pairForeground(state, 3), 0);
  EXPECT_EQ(pairBackground(state, 3), 7);
  EXPECT_EQ(state.colorTable[24], 16 * 7 + 128);  // pair 4: 16, 7 blinks black on white
}

TEST(InitHandOverState, FixedTextsAndCalendarTables) {
  HandOverState state;
  initHandOverState(state);
  EXPECT_EQ(state.formFeedText, "\x0c");
  EXPECT_EQ(state.bellText, "\x07");
  EXPECT_EQ(state.cursorBlockText, "\xdb");
  EXPECT_EQ(state.borderLine[2], std::string(80, '\xcd'));
  EXPECT_EQ(state.borderLine[4], std::string(80, '\xaf'));
  EXPECT_EQ(state.cumulativeDays[1], 0);
  // Counts the days before the month starts: 31 + 28 = 59 for March. Slot 13 holds the full 365,
  // with no leap day anywhere.
  EXPECT_EQ(state.cumulativeDays[3], 59);
  EXPECT_EQ(state.cumulativeDays[12], 334);
  EXPECT_EQ(state.cumulativeDays[13], 365);
  EXPECT_EQ(state.monthDays[2], 28);
  EXPECT_EQ(state.monthDaysInt[9], 30);
  EXPECT_EQ(state.monthDaysText[1], "31");
  EXPECT_EQ(state.monthAbbrev[12], "DEC");
  EXPECT_EQ(state.dayName[1], "MONDAY");
  EXPECT_EQ(state.dayName[8], "SPECIAL DAY");
  // Indexed by the hour from 0 to 23 and padded to two characters: 0 and 12 both give "12", 13
  // gives " 1".
  EXPECT_EQ(state.hourLabel[0], "12");
  EXPECT_EQ(state.hourLabel[9], " 9");
  EXPECT_EQ(state.hourLabel[12], "12");
  EXPECT_EQ(state.hourLabel[13], " 1");
  EXPECT_EQ(state.hourLabel[23], "11");
}

TEST(PrinterCodes, TheTwoSetsAndTheirResets) {
  PrinterCodes standard = printerCodesOf(PrinterCodeSet::standard);
  EXPECT_EQ(standard.condensedOn, "\x0f");
  EXPECT_EQ(standard.lineSpacing8, std::string("\x1b\x30"));
  // Ends in a NUL, so the length is given; without it the expected text would stop after two
  // bytes.
  EXPECT_EQ(standard.underlineOff, std::string("\x1b\x2d\x00", 3));
  EXPECT_TRUE(standard.specialPrintOn.empty());
  EXPECT_EQ(standard.printerReset, std::string("\x12\x1b\x32"));
  PrinterCodes second = printerCodesOf(PrinterCodeSet::second);
  EXPECT_TRUE(second.condensedOn.empty());
  EXPECT_EQ(second.specialPrintOn, std::string("\x1b\x58\x01"));
  EXPECT_EQ(second.printerReset, std::string("\x12\x1b\x58\x00", 4));
  EXPECT_EQ(second.doubleWidthOff, "\x14");
}

TEST(NetworkMode, OnlyExactlyNetbios) {
  HandOverState state;
  for (const char* value : {"", "netbios", "NETBIOS ", " NETBIOS", "NET"}) {
    state.networkMode() = value;
    EXPECT_FALSE(inNetworkMode(state)) << value;
  }
  state.networkMode() = "NETBIOS";
  EXPECT_TRUE(inNetworkMode(state));
}

}  // namespace
}  // namespace qdn
