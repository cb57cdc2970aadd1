/*
 * Draws frames, key help and the disk notice on a headless console, then reads the cells back to
 * check text, position and colour attribute. showFrame gets the title and border style as
 * arguments and takes the rest from the context; the program's id decides whether typed-ahead keys
 * are flushed and whether a page reference is shown. The title column, the skipped lower border
 * and the key labels serve for one call: the call that uses them resets them.
 */
#include <gtest/gtest.h>

#include "frame/screen_frame.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

TEST(ShowFrame, BorderTitleAndDateInTheirPairs) {
  testing::HeadlessProgram program;
  showFrame(program.context, "MAIN MENU", 2);
  auto& console = program.headless.console;
  EXPECT_EQ(program.text(1, 1, 6), "\xcd\xcd\xcd\xcd\xcd\xcd");
  // Two blanks on each side make the 9-letter title 13 cells wide, columns 7 to 19, so the border
  // resumes at column 20.
  EXPECT_EQ(program.text(1, 7, 13), "  MAIN MENU  ");
  EXPECT_EQ(program.text(1, 20, 1), "\xcd");
  EXPECT_EQ(program.text(1, 61, 14), "  06-15-1990  ");
  EXPECT_EQ(program.text(1, 75, 6), std::string(6, '\xcd'));
  EXPECT_EQ(console.cell(1, 1).attribute, 9);   // pair 7
  EXPECT_EQ(console.cell(1, 9).attribute, 14);  // pair 1
  EXPECT_EQ(program.text(22, 1, 80), std::string(80, '\xcd'));
  EXPECT_EQ(program.text(2, 1, 80), std::string(80, ' '));
  // The cursor and colour are left ready for the text that follows the frame.
  EXPECT_EQ(console.cursorRow(), 3);
  EXPECT_EQ(console.cursorColumn(), 1);
  EXPECT_EQ(console.attribute(), 15);  // pair 2
}

TEST(ShowFrame, BorderStylesAndTitleColumn) {
  struct Case {
    int style;
    char line;
  };
  for (Case c : {Case{1, '\xdb'}, Case{2, '\xcd'}, Case{3, '\xc4'}, Case{4, '\xaf'}}) {
    testing::HeadlessProgram program;
    program.context.frame.titleColumn = 20;
    showFrame(program.context, "T", c.style);
    EXPECT_EQ(program.text(1, 1, 1)[0], c.line);
    EXPECT_EQ(program.text(22, 80, 1)[0], c.line);
    // The title column counts from the leading blanks: with 20, the T itself stands in column 22.
    EXPECT_EQ(program.text(1, 20, 5), "  T  ");
    EXPECT_EQ(program.context.frame.titleColumn, 0);
  }
}

TEST(ShowFrame, FlushesTheKeyboardButInCusstatsAndMerch) {
  for (ProgramId id : {ProgramId::cuslabel, ProgramId::cusstats, ProgramId::invregst,
                       ProgramId::franlog, ProgramId::merch, ProgramId::misclist}) {
    testing::HeadlessProgram program(id);
    // Three keys are waiting, so a flush reports 3 discarded and a program that keeps them reports
    // 0.
    program.keys().typeAhead("abc");
    showFrame(program.context, "X", 2);
    bool keeps = id == ProgramId::cusstats || id == ProgramId::merch;
    EXPECT_EQ(program.keys().discarded(), keeps ? 0 : 3) << static_cast<int>(id);
    EXPECT_TRUE(program.context.keyboard().capsLock());
    EXPECT_TRUE(program.context.keyboard().numLock());
  }
}

TEST(ShowFrame, PageReferenceOnlyInFranlogAndMerch) {
  for (ProgramId id : {ProgramId::franlog, ProgramId::merch, ProgramId::cuslabel}) {
    testing::HeadlessProgram program(id);
    program.context.state.pageReference[2] = 14;
    program.context.frame.framePage = 2;
    showFrame(program.context, "FORM", 2);
    // A number of 0 or more keeps a blank in the place of its sign, and one blank follows it.
    std::string expected = id == ProgramId::cuslabel ? std::string(16, '\xcd') : "  Page Ref: 14 ";
    EXPECT_EQ(program.text(22, 56, static_cast<int>(expected.size())), expected);
  }
  testing::HeadlessProgram negative(ProgramId::merch);
  negative.context.state.pageReference[0] = -3;
  showFrame(negative.context, "FORM", 2);
  // The minus sign takes the place of the blank, so the text is one cell shorter than for 14 and
  // the border shows again at column 70. framePage is not set here, so entry 0 is used.
  EXPECT_EQ(negative.text(22, 56, 15), "  Page Ref:-3 \xcd");
}

TEST(ShowFrame, FranlogLeavesOutTheLowerBorderOnce) {
  testing::HeadlessProgram program(ProgramId::franlog);
  program.context.frame.skipLowerBorder = 1;
  showFrame(program.context, "LOG", 2);
  EXPECT_EQ(program.text(22, 1, 80), std::string(80, ' '));
  // Cleared by the first call, which is why the second one draws the border.
  EXPECT_EQ(program.context.frame.skipLowerBorder, 0);
  showFrame(program.context, "LOG", 2);
  EXPECT_EQ(program.text(22, 1, 80), std::string(80, '\xcd'));
}

TEST(ShowKeyHelp, PromptKeyRowAndLabelsUsedOnce) {
  testing::HeadlessProgram program;
  auto& state = program.context.state;
  program.context.frame.promptText = "Select the store.";
  state.functionKeyLabel[1] = " HELP  ";
  state.functionKeyLabel[10] = " EXIT  ";
  showKeyHelp(program.context);
  EXPECT_EQ(program.text(23, 1, 17), "Select the store.");
  EXPECT_EQ(program.text(24, 1, 78),
            " [F1]    [F2]    [F3]    [F4]    [F5]    [F6]    [F7]    [F8]    [F9]    [F10]");
  EXPECT_EQ(program.text(25, 1, 7), " HELP  ");
  // Labels are 7 cells wide and start every 8 columns, so F2 is at 9 and F10 at 73. A key without
  // a label gets blanks, which also wipe out an older label.
  EXPECT_EQ(program.text(25, 9, 7), std::string(7, ' '));
  EXPECT_EQ(program.text(25, 73, 7), " EXIT  ");
  EXPECT_EQ(program.headless.console.cell(25, 2).attribute, 79);  // pair 3
  EXPECT_EQ(program.headless.console.cell(23, 1).attribute, 15);  // pair 8
  // Emptied after use, so a label does not carry over to the next screen unless it is set again.
  for (int k = 1; k <= 10; ++k) EXPECT_TRUE(state.functionKeyLabel[k].empty());
}

TEST(ShowDiskNotice, AtRow21Column22InTheAlertPair) {
  testing::HeadlessProgram program;
  showDiskNotice(program.context);
  EXPECT_EQ(program.text(21, 22, 33), "DO NOT INTERFERE WITH DISK DRIVES");
  EXPECT_EQ(program.headless.console.cell(21, 22).attribute, 143);
}

}  // namespace
}  // namespace qdn
