/*
 * Runs the whole menu on scripted keys and reads back what it drew, what it started and the state
 * it handed on. A test first fills the state, installs programs and queues keys in a MenuScenario,
 * then calls runMenu, which uses the keys up. The result tells how the run ended: "waiting" when
 * the menu wants a key and the script has none left, "started" with a path, or "status 0" when it
 * was left. The last test also runs the menu with its own keyboard, so that a data file can change
 * in the middle of a run.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "frame/hand_over_file.hpp"
#include "menu_scenario.hpp"
#include "tools/menu/menu_programs.hpp"
#include "tools/menu/menu_screen.hpp"

namespace qdn {
namespace {

using platform::Key;
using testing::MenuScenario;
namespace keys = platform::keys;

// No key is queued, so the run ends at the first wait and the screen read is the menu as first
// drawn.
TEST(Menu, ShowsTheProgramsTheStandInsAndTheStoreAfterLoadingTheConfiguration) {
  MenuScenario menu;
  EXPECT_EQ(menu.runMenu(), "waiting");
  EXPECT_EQ(menu.text(1, 7, 31), "  QDN PLUS - BACK OFFICE MENU  ");
  const char* rows[] = {
      "1.      CUSLABEL    Customer mailing labels",
      "2.      CUSSTATS    Customer statistics",
      "3.      INVREGST    Invoice register",
      "4.      FRANLOG     Franchise daily log",
      "5.      MERCH       Merchandise item editor",
      "6.      MISCLIST    Misc. rental item listing",
      "7.      PLYRLIST    Player listing",
  };
  // Entry i stands on row 4 + i, so PLYRLIST, the seventh, is on row 10. Only as many columns as
  // the expected text has are compared.
  for (int i = 0; i < 7; ++i) {
    std::string row = rows[i];
    EXPECT_EQ(menu.text(4 + i, 6, static_cast<int>(row.size())), row);
  }
  const char* keyRows[] = {
      "[F8]    RENT        Rentals and sales (stand-in)",
      "[F9]    FRANPRNT    Weekly and monthly franchise reports",
      "[F10]   LOOK        Store check: the data files and the station",
  };
  for (int i = 0; i < 3; ++i) {
    std::string row = keyRows[i];
    EXPECT_EQ(menu.text(12 + i, 6, static_cast<int>(row.size())), row);
  }
  // Number, name and the gap after them take 8 + 8 + 4 = 20 cells in pair 2; the description
  // starts in pair 1.
  EXPECT_EQ(menu.program.pairs(4, 6, 22), "2222222222222222222211");
  EXPECT_EQ(menu.text(17, 6, 18), "Store: VIDEO CITY ");
  std::string data = "Data:  " + menu.prefix();
  EXPECT_EQ(menu.text(18, 6, static_cast<int>(data.size())), data);
  EXPECT_EQ(menu.text(20, 1, 80), std::string(80, ' '));
  EXPECT_EQ(menu.text(23, 1, 43), "Choose a program.  [Esc] = Leave QDN Plus. ");
  EXPECT_EQ(menu.text(24, 1, 22), "Enter Selection -> (\xdb)");
  EXPECT_EQ(menu.state().companyText[1], "VIDEO CITY");
  EXPECT_EQ(menu.state().handOverText[configurationSlot], configurationLoaded);
}

TEST(Menu, AChoiceStartsItsProgramWithSlot8ClearedAndTheStateHandedOn) {
  struct Case {
    Key key;
    const char* program;
    // Such a program is looked for in the rentals directory, the others in the data directory.
    bool fromRentals;
  };
  const Case cases[] = {
      {Key::typed('1'), "CUSLABEL", false},  {Key::typed('2'), "CUSSTATS", false},
      {Key::typed('3'), "INVREGST", false},  {Key::typed('4'), "FRANLOG", false},
      {Key::typed('5'), "MERCH", false},     {Key::typed('6'), "MISCLIST", false},
      {Key::typed('7'), "PLYRLIST", false},  {Key::function(8), "RENT", true},
      {Key::function(9), "FRANPRNT", false}, {Key::function(10), "LOOK", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    MenuScenario menu;
    std::string directory = c.fromRentals ? menu.prefix() + "rentals/" : menu.prefix();
    menu.state().rentalsDirectory() = menu.prefix() + "rentals/";
    // An old token, so that the empty one checked below can only come from the menu clearing it.
    menu.state().menuReturnToken() = "MTOKE";
    menu.state().handOverText[50] = "carried";
    std::string stem = c.program;
    std::string executable = stem;
    // The file is installed in small letters without an extension, while the menu names it in
    // capitals with .EXE: cuslabel is what CUSLABEL.EXE starts.
    for (char& ch : executable) ch = static_cast<char>(std::tolower(ch));
    menu.install(directory + executable);
    menu.keys().press(c.key);
    EXPECT_EQ(menu.runMenu(), "started " + directory + stem + ".EXE");
    ASSERT_EQ(menu.starts().size(), 1u);
    EXPECT_EQ(menu.starts()[0].path, directory + executable);
    HandOverState handed = menu.handedOn();
    EXPECT_EQ(handed.menuReturnToken(), "");
    EXPECT_EQ(handed.handOverText[50], "carried");
    EXPECT_EQ(handed.handOverText[startedProgramSlot], stem);
    EXPECT_EQ(handed.handOverText[configurationSlot], configurationLoaded);
    EXPECT_EQ(handed.companyText[1], "VIDEO CITY");
    for (int k = 1; k <= 10; ++k) EXPECT_EQ(handed.functionKeyAction[k], 0) << "F" << k;
  }
}

TEST(Menu, ChoicesOutsideTheListStartNothing) {
  MenuScenario menu;
  menu.install(menu.prefix() + "cusstats");
  menu.keys().type("8");  // too large: the message, then the next key
  // Only CUSSTATS is installed and only the 2 chooses it. The beep count below is a lower bound,
  // so it does not fix which of the keys beep.
  menu.keys().type("0").press(Key::typed(keys::enter)).press(Key::function(5)).type("2");
  EXPECT_EQ(menu.runMenu(), "started " + menu.prefix() + "CUSSTATS.EXE");
  EXPECT_EQ(menu.starts().size(), 1u);
  EXPECT_GE(menu.program.beeps(), 3);
}

TEST(Menu, AMissingProgramShowsFileNotFoundNamingItThenTheMenuAgain) {
  MenuScenario menu;
  menu.keys().type("3");
  EXPECT_EQ(menu.runMenu(), "waiting");
  EXPECT_EQ(menu.text(1, 7, 18), "  ERROR DETECTED  ");
  std::string message = " FILE NOT FOUND - " + menu.prefix() + "INVREGST.EXE ";
  EXPECT_EQ(menu.flowing(3, 36, static_cast<int>(message.size())), message);
  EXPECT_EQ(menu.text(7, 26, 10), " MENU.EXE ");

  MenuScenario again;
  again.install(again.prefix() + "cuslabel");
  // The 3 leads to the error screen, Enter back to the menu, and the 1 then starts. The slot must
  // name CUSLABEL and not the INVREGST that failed.
  again.keys().type("3").press(Key::typed(keys::enter)).type("1");
  EXPECT_EQ(again.runMenu(), "started " + again.prefix() + "CUSLABEL.EXE");
  ASSERT_EQ(again.starts().size(), 1u);
  EXPECT_EQ(again.handedOn().handOverText[startedProgramSlot], "CUSLABEL");
}

TEST(Menu, AProgramThatCameBackIsNamedByItsToken) {
  struct Case {
    const char* started;
    const char* token;
    const char* line;
  };
  // A token that names a program of the menu, such as FRANPRNT, wins over the one started. Other
  // tokens leave the naming to the started slot: MTOKE comes back from both MISCLIST and PLYRLIST,
  // so the token alone could not tell them apart, and FIELDCHK falls back to CUSLABEL.
  const Case cases[] = {
      {"CUSLABEL", "CUSLABEL", "Returned from CUSLABEL"},
      {"CUSSTATS", "MTOKF", "Returned from CUSSTATS"},
      {"FRANLOG", "MTOKA", "Returned from FRANLOG"},
      {"MERCH", "10", "Returned from MERCH"},
      {"MISCLIST", "MTOKE", "Returned from MISCLIST"},
      {"PLYRLIST", "MTOKE", "Returned from PLYRLIST"},
      {"RENT", "RENT", "Returned from RENT"},
      {"FRANLOG", "FRANPRNT", "Returned from FRANPRNT"},  // by way of FRANPRNT
      {"CUSSTATS", "LOOK", "Returned from LOOK"},             // from its error screen
      {"CUSLABEL", "FIELDCHK", "Returned from CUSLABEL"},
      {"", "", "Returned to the menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    MenuScenario menu;
    menu.state().handOverText[startedProgramSlot] = c.started;
    menu.state().menuReturnToken() = c.token;
    EXPECT_EQ(menu.runMenu(MenuStart::returned), "waiting");
    std::string line = std::string(c.line) + " ";
    EXPECT_EQ(menu.text(20, 6, static_cast<int>(line.size())), line);
    EXPECT_EQ(menu.program.pairOf(20, 6), 2);
  }
}

TEST(Menu, TheReturnLineGoesOnceAnotherProgramIsChosen) {
  MenuScenario menu;
  menu.state().menuReturnToken() = "CUSLABEL";
  menu.keys().type("2").press(Key::typed(keys::enter));  // missing: the error screen, back
  EXPECT_EQ(menu.runMenu(MenuStart::returned), "waiting");
  EXPECT_EQ(menu.text(1, 7, 31), "  QDN PLUS - BACK OFFICE MENU  ");
  // The choice counts even though its program was missing: drawn again, the menu leaves the row
  // blank.
  EXPECT_EQ(menu.text(20, 1, 80), std::string(80, ' '));
}

TEST(Menu, AStateHandedBackKeepsItsConfigurationOrIsCompletedWhenItHasNone) {
  MenuScenario loaded;
  loaded.state().companyText[1] = "FROM THE CHAIN";
  // This mark decides: with it the name already in the state stays, without it the files are read
  // and VIDEO CITY takes its place, as in the second scenario.
  loaded.state().handOverText[configurationSlot] = configurationLoaded;
  EXPECT_EQ(loaded.runMenu(MenuStart::returned), "waiting");
  EXPECT_EQ(loaded.text(17, 6, 22), "Store: FROM THE CHAIN ");

  MenuScenario bare;  // from a stand-in started on its own, without the store's files
  bare.state().companyText[1] = "";
  EXPECT_EQ(bare.runMenu(MenuStart::returned), "waiting");
  EXPECT_EQ(bare.text(17, 6, 18), "Store: VIDEO CITY ");
}

TEST(Menu, LeavingTheSuiteEndsTheMenuAndDeletesTheHandOverFile) {
  struct Case {
    const char* how;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"Esc", {Key::typed(keys::escape)}},
      // Caps Lock is on: the plain x key gives the X that ends the program.
      {"Ctrl-C, X", {Key::typed(keys::ctrlC), Key::typed('x')}},
      {"Ctrl-C, another key, Esc",
       {Key::typed(keys::ctrlC), Key::typed('d'), Key::typed(keys::escape)}},
      {"Ctrl-D, Esc", {Key::typed(keys::ctrlD), Key::typed(keys::escape)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    MenuScenario menu;
    // Written beforehand, so that its absence after the run shows a deletion.
    writeHandOverFile(menu.program.context.handOverPath, menu.state());
    for (Key key : c.keys) menu.keys().press(key);
    EXPECT_EQ(menu.runMenu(MenuStart::returned), "status 0");
    EXPECT_TRUE(menu.starts().empty());
    EXPECT_FALSE(std::filesystem::exists(menu.program.context.handOverPath));
  }
}

TEST(Menu, LeavingBeforeAnyProgramStartedLeavesNoFileBehind) {
  MenuScenario menu;
  // With no path there is no file to delete, and leaving must still end with status 0 and not make
  // up a path.
  menu.program.context.handOverPath.clear();
  menu.keys().press(Key::typed(keys::escape));
  EXPECT_EQ(menu.runMenu(), "status 0");
  EXPECT_TRUE(menu.program.context.handOverPath.empty());
}

// A keyboard that runs a step of the test when the program next waits for a key.
class KeyboardWithStep : public platform::ScriptedKeyboard {
 public:
  std::function<void()> atWait;

 protected:
  // The key is taken first and the step runs before it is handed over, so the program acts on the
  // key with the change already made. The exchange empties atWait before the call, so later waits
  // run nothing.
  platform::Key waitTyped() override {
    platform::Key key = ScriptedKeyboard::waitTyped();
    if (atWait) std::exchange(atWait, nullptr)();
    return key;
  }
};

TEST(Menu, AConfigurationThatCannotBeLoadedShowsTheErrorScreenAndEnterTriesAgain) {
  struct Case {
    const char* file;
    const char* content;  // nullptr: the file is missing
    const char* error;
  };
  const Case cases[] = {
      {"COMPANY.DTA", nullptr, " 53/0/0    FILE NOT FOUND - "},
      {"DAILY.DTA", nullptr, " 53/0/0    FILE NOT FOUND - "},
      {"OPTIONS.DTA", "\"ONLY\",\"THREE\",\"ITEMS\"\r\n", " 62/0/0    INPUT PAST END - "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    MenuScenario menu;
    // Read before the file is broken, to be put back in the middle of the second run.
    std::string good = menu.program.data.read(c.file);
    auto breakFile = [&] {
      if (c.content == nullptr)
        std::filesystem::remove(menu.program.data.file(c.file));
      else
        menu.program.data.write(c.file, c.content);
    };
    breakFile();
    menu.state().soundSetting = "";
    menu.keys().press(Key::typed(keys::enter));  // tries again: the same error
    EXPECT_EQ(menu.runMenu(), "waiting");
    EXPECT_EQ(menu.program.headless.sound.played.size(), 2u);
    EXPECT_EQ(menu.text(1, 7, 18), "  ERROR DETECTED  ");
    std::string error = c.error + menu.prefix() + c.file + " ";
    EXPECT_EQ(menu.flowing(3, 26, static_cast<int>(error.size())), error);

    // The file put right while the error screen is shown: Enter brings the menu up.
    KeyboardWithStep keyboard;
    keyboard.atWait = [&] { menu.program.data.write(c.file, good); };
    keyboard.press(Key::typed(keys::enter));
    auto& h = menu.program.headless;
    // Only the keyboard is new here, and the file is still broken when this run begins.
    platform::Platform fixing{h.console, keyboard, h.clock, h.printer, h.processes, h.sound};
    ProgramContext context(fixing, menu.state(), menuTraits);
    // Called without the scenario, so the end of the script arrives as an exception: Enter was the
    // one key, and the menu then waits for another.
    EXPECT_THROW(runMenu(context, MenuStart::first), platform::ScriptEnded);
    EXPECT_EQ(menu.text(1, 7, 31), "  QDN PLUS - BACK OFFICE MENU  ");
    EXPECT_EQ(menu.text(17, 6, 18), "Store: VIDEO CITY ");
    EXPECT_EQ(context.state.handOverText[configurationSlot], configurationLoaded);
  }
}

}  // namespace
}  // namespace qdn
