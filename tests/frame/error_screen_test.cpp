/*
 * Runs onError against a headless program and checks the text screen, the tune and the way out.
 * The keys are scripted before each call, because onError reads them itself and stays on the
 * screen until one of them ends it. Enter and Esc return to the caller, D throws StartNextProgram
 * and X throws EndProgram, so a test either reads the screen after the return or catches the
 * exception.
 */
#include <gtest/gtest.h>

#include "frame/control_flow.hpp"
#include "frame/error_screen.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using platform::Key;
using testing::HeadlessProgram;

TEST(ErrorScreen, MissingCustomerFileLayout) {
  HeadlessProgram program;
  auto& context = program.context;
  context.programName = "CUSLABEL.EXE";
  context.loopI = 1;
  context.loopJ = 0;
  program.keys().press(Key::typed(13));
  onError(context, ProgramError(errors::fileNotFound, "CUSTA-1.FIL"), 120);
  EXPECT_EQ(program.text(1, 7, 18), "  ERROR DETECTED  ");
  EXPECT_EQ(program.text(1, 1, 1), "\xc4");
  // The number is the error code followed by loopI and loopJ, joined by slashes: 53, 1 and 0 give
  // 53/1/0.
  EXPECT_EQ(program.text(3, 1, 33), "           ERROR NUMBER:  53/1/0 ");
  EXPECT_EQ(program.text(3, 36, 30), " FILE NOT FOUND - CUSTA-1.FIL ");
  // Column 27 holds the first digit of the number: the label ends at column 24 and two spaces
  // follow.
  EXPECT_EQ(program.headless.console.cell(3, 27).attribute, 79);  // pair 3
  EXPECT_EQ(program.text(5, 1, 30), "         ON LINE NUMBER:  120 ");
  EXPECT_EQ(program.text(7, 1, 39), "             IN PROGRAM:  CUSLABEL.EXE ");
  EXPECT_EQ(program.text(10, 1, 74),
            "Record the above information and refer to your user's manual (Appendix F).");
  EXPECT_EQ(program.text(12, 1, 26), "Press [ENTER] to reset...\xdb");
  // The note is one string broken at column 80, even inside a word, so its rest starts at column 1
  // of row 24.
  EXPECT_EQ(program.text(23, 1, 80),
            "Note:  If you can't reset from this error by pressing [ENTER], press [X] to"
            "re-st");
  EXPECT_EQ(program.text(24, 1, 16), "art the program.");
  ASSERT_EQ(program.headless.sound.played.size(), 1u);
  EXPECT_EQ(program.headless.sound.played[0], errorTune);
}

TEST(ErrorScreen, DeviceLineMovesTheRestDown) {
  HeadlessProgram program;
  program.keys().press(Key::typed(27));
  onError(program.context, ProgramError(errors::outOfPaper, "", "LPT1:"), 3);
  // The device takes row 9, which pushes the instructions from row 10 to row 12.
  EXPECT_EQ(program.text(9, 1, 32), "           ERROR DEVICE:  LPT1: ");
  EXPECT_EQ(program.text(12, 1, 6), "Record");
  EXPECT_EQ(program.text(3, 36, 14), " OUT OF PAPER ");
}

TEST(ErrorScreen, NumberWithoutMessageAndSilentWhenSoundIsOff) {
  HeadlessProgram program;
  program.context.state.soundSetting = "OFF";
  program.keys().press(Key::typed(13));
  onError(program.context, ProgramError(5), 1);
  EXPECT_EQ(program.text(3, 26, 7), " 5/0/0 ");
  // An error without a text leaves the place of the message blank, column 36 included, where it
  // would begin.
  EXPECT_EQ(program.text(3, 33, 20), std::string(20, ' '));
  EXPECT_TRUE(program.headless.sound.played.empty());
}

TEST(ErrorScreen, KeysOfTheScreen) {
  {
    HeadlessProgram program;
    // The first two keys mean nothing here, so each beeps and the screen stays open for the d.
    program.keys().type("a?d");
    try {
      onError(program.context, ProgramError(errors::overflow), 1);
      // Reached only if onError returns. The try block is used because the fields of the exception
      // are checked too.
      ADD_FAILURE() << "d did not start the diagnostic program";
    } catch (const StartNextProgram& next) {
      EXPECT_EQ(next.name, "LOOK.EXE");
      EXPECT_EQ(next.directory, program.context.state.programDirectory);
    }
    EXPECT_EQ(program.beeps(), 2);
  }
  for (const char* key : {"x", "X"}) {
    HeadlessProgram program;
    program.keys().type(key);
    EXPECT_THROW(onError(program.context, ProgramError(errors::overflow), 1), EndProgram);
    // Row 1 held the frame and the title, so blanks show that the screen was cleared before the
    // throw.
    EXPECT_EQ(program.text(1, 1, 80), std::string(80, ' '));
  }
}

// D hands the error on as the screen showed it; Enter leaves none behind, also where an earlier
// screen's error was still in the state (a start of the diagnostic program that failed).
TEST(ErrorScreen, DHandsTheShownErrorToTheDiagnosticProgram) {
  HeadlessProgram program;
  auto& context = program.context;
  context.programName = "MENU.EXE";
  context.loopI = 2;
  program.keys().type("d");
  EXPECT_THROW(
      onError(context, ProgramError(errors::fileNotFound, "/store/OPTIONS.DTA", "C:"), 240),
      StartNextProgram);
  const ShownError& shown = context.state.shownError;
  EXPECT_EQ(shown.number, "53/2/0");
  EXPECT_EQ(shown.message, "FILE NOT FOUND - /store/OPTIONS.DTA");
  EXPECT_EQ(shown.program, "MENU.EXE");
  EXPECT_EQ(shown.location, "240");
  EXPECT_EQ(shown.device, "C:");

  // The state still holds the error from the first call, so this proves that Enter empties it.
  program.keys().press(Key::typed(13));
  onError(context, ProgramError(errors::fileNotFound, "LOOK.EXE"), 1);
  EXPECT_TRUE(context.state.shownError.empty());
}

}  // namespace
}  // namespace qdn
