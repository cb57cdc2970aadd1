// The password dialog, as one table of level settings and typed keys. The master password is
// hashed here with few iterations; the level passwords are PW1 .. PW10 in company slots 29 to
// 38, so slot 38 (which holds the opening cash in a real store) shows whether it is ever asked.
#include "merch/password_dialog.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "frame/control_flow.hpp"
#include "frame/password_hash.hpp"
#include "support/golden.hpp"
#include "support/headless_program.hpp"
#include "support/screen_image.hpp"

namespace qdn {
namespace {

using merch::PasswordOutcome;

constexpr std::string_view masterForTests = "MASTER-TEST";

// How a dialog ended; program means that checkPassword threw EndProgram instead of returning.
enum class Ends { accepted, cancelled, program };

// One run of the dialog. Empty keys also mean that no prompt may appear, and name becomes part of
// the test's name, so it must be unique and made of letters and digits.
struct PasswordCase {
  const char* name;
  const char* level;
  std::string keys;
  Ends ends;
  // When false, the station's masterPassword stays as the state was created.
  bool masterSet = true;
  int beeps = 0;
};

// A case prints as its name, not as raw bytes (memory addresses in the listed test names).
void PrintTo(const PasswordCase& c, std::ostream* out) { *out << c.name; }

// Level n opens with the passwords of slots 29 to 28 + n, but no further than slot 37: level 2
// takes PW1 and PW2, and level 12 still refuses PW10. A wrong password beeps once and asks again,
// so those cases need a closing Esc to end. The fifth wrong one ends the program and brings the
// beeps from 4 to 7.
const PasswordCase passwordCases[] = {
    {"LevelZeroAsksNothing", "0", "", Ends::accepted},
    {"ABlankLevelAsksNothing", "", "", Ends::accepted},
    {"ALevelOfLettersAsksNothing", "AB", "", Ends::accepted},
    {"LevelTwoTakesSlot29", "2", "PW1\r", Ends::accepted},
    {"LevelTwoTakesSlot30", "2", "PW2\r", Ends::accepted},
    {"LevelTwoRefusesSlot31", "2", "PW3\r\x1b", Ends::cancelled, true, 1},
    {"LevelTwelveTakesSlot37", "12", "PW9\r", Ends::accepted},
    {"LevelTwelveNeverTakesSlot38", "12", "PW10\r\x1b", Ends::cancelled, true, 1},
    {"TheMasterOpensEveryLevel", "12", std::string(masterForTests) + "\r", Ends::accepted},
    {"OnlyTheMasterOpensANegativeLevel", "-1", std::string(masterForTests) + "\r", Ends::accepted},
    {"ANegativeLevelRefusesTheLevelPasswords", "-1", "PW1\r\x1b", Ends::cancelled, true, 1},
    {"AnEmptyMasterSettingMatchesNothing", "3", std::string(masterForTests) + "\r\x1b",
     Ends::cancelled, false, 1},
    {"AWrongMasterIsRefused", "3", "MASTER-TESt\r\x1b", Ends::cancelled, true, 1},
    {"SixteenCharactersAreTaken", "1", "PW1XXXXXXXXXXXXX\r\x1b", Ends::cancelled, true, 1},
    {"TheSeventeenthCharacterCancels", "1", "PW1XXXXXXXXXXXXXX", Ends::cancelled},
    {"EscCancels", "1", "PW\x1b", Ends::cancelled},
    {"AnEmptyEnterCancels", "1", "\r", Ends::cancelled},
    {"BackspaceDropsTheLastCharacter", "1", "PW1X\b\r", Ends::accepted},
    {"BackspaceOnNothingBeeps", "1", "\bPW1\r", Ends::accepted, true, 1},
    {"CtrlCAndCtrlDAreCharacters", "1", "PW\x03\x04\r\x1b", Ends::cancelled, true, 1},
    {"FourWrongThenARightOne", "1", "A\rB\rC\rD\rPW1\r", Ends::accepted, true, 4},
    {"FiveWrongEndTheProgram", "1", "A\rB\rC\rD\rE\r", Ends::program, true, 7},
};

class PasswordDialog : public ::testing::TestWithParam<PasswordCase> {};

// Sets up the levels and slots, feeds the keys and compares how the dialog ended, its beeps and
// what it left on the screen.
TEST_P(PasswordDialog, AcceptsCancelsOrEndsAsTyped) {
  const PasswordCase& c = GetParam();
  testing::HeadlessProgram program(ProgramId::merch);
  HandOverState& state = program.context.state;
  // The index 8 must match the 8 passed to checkPassword below, which picks the level to ask for.
  state.passwordLevel[8] = c.level;
  // v = 1 fills slot 29 and v = 10 slot 38.
  for (int v = 1; v <= 10; ++v)
    state.companyText[static_cast<std::size_t>(28 + v)] = "PW" + std::to_string(v);
  if (c.masterSet)
    state.station.masterPassword = makePasswordHash(masterForTests, "test-salt", 1000);
  program.keys().type(c.keys);
  Ends ended = Ends::program;
  try {
    ended = merch::checkPassword(program.context, "ADD INVENTORY", 8, 14, 1) ==
                    PasswordOutcome::accepted
                ? Ends::accepted
                : Ends::cancelled;
  } catch (const EndProgram&) {
    ended = Ends::program;
  }
  EXPECT_EQ(ended, c.ends);
  EXPECT_EQ(program.beeps(), c.beeps);
  // Keys left over would mean that the dialog ended sooner than the case says.
  EXPECT_TRUE(program.keys().finished());
  // A prompt plays one sound; a level that asks nothing must stay silent.
  const bool asked = c.keys.size() > 0;
  EXPECT_EQ(program.headless.sound.played.size(), asked ? 1u : 0u);
  if (asked && c.ends != Ends::program) {
    // The 21 characters of the title start at column 13, after 12 blanks. A run that ended the
    // program is left out, as the screen is checked only after a normal return.
    EXPECT_EQ(program.text(14, 1, 33), std::string(12, ' ') + "<<< ADD INVENTORY >>>");
    EXPECT_EQ(program.context.console().attribute(), pairAttribute(program.context, 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, PasswordDialog, ::testing::ValuesIn(passwordCases),
                         [](const auto& param) { return std::string(param.param.name); });

// The keys have no Enter, so the script runs out while the dialog still waits. ScriptEnded then
// leaves the screen as it stands in the middle of typing, ready to be checked.
TEST(PasswordDialogScreen, ShowsStarsAndTheLevel) {
  testing::HeadlessProgram program(ProgramId::merch);
  program.context.state.passwordLevel[9] = "3";
  program.keys().type("PW1");
  EXPECT_THROW(merch::checkPassword(program.context, "EDIT INVENTORY", 9, 14, 1),
               platform::ScriptEnded);
  EXPECT_EQ(program.text(16, 1, 24), "\xBA ENTER PASSWORD: ***\xDB  ");
  // Columns 19 to 21 are the stars in pair 1; the block at column 22 and the blank after it are in
  // pair 5.
  EXPECT_EQ(program.pairs(16, 19, 5), "11155");
  EXPECT_EQ(program.text(18, 1, 34), "         <<< LEVEL  3 REQUIRED >>>");
  // Pair 3 covers columns 20 and 21, the level and the blank before it; the rest of the line is in
  // pair 1.
  EXPECT_EQ(program.pairs(18, 1, 34), std::string(19, '1') + "33" + std::string(13, '1'));
  EXPECT_TRUE(
      testing::matchesGoldenScreen("merch", "password_dialog", testing::screenImage(program)));
}

// Calls opensLevel without the dialog. PW2 sits in slot 30, which level 3 reaches, while level 1
// stops at slot 29.
TEST(PasswordCheck, AnEmptySlotMatchesNothing) {
  HandOverState state;
  EXPECT_FALSE(merch::opensLevel(state, 3, ""));
  state.companyText[30] = "PW2";
  EXPECT_TRUE(merch::opensLevel(state, 3, "PW2"));
  EXPECT_FALSE(merch::opensLevel(state, 1, "PW2"));
}

}  // namespace
}  // namespace qdn
