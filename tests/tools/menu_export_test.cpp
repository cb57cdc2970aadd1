// The menu's export form: E opens it, the answers choose the records, the sheet goes into the
// export directory under the kind and today's date, and its name is shown; a second export of
// the same kind that day takes the next number, and Esc leaves without writing anything.
#include <gtest/gtest.h>

#include <filesystem>

#include "menu_scenario.hpp"
#include "platform/line_file.hpp"
#include "tools/demo/demo_store.hpp"

namespace qdn::testing {
namespace {

using platform::Key;
namespace keys = platform::keys;

// Each test queues all its keys first, then runMenu plays them until the script runs dry, which
// gives "waiting" and leaves the last screen to be read. The constructor fills the data directory
// with a demo store and only names the export directory, so a missing EXPORT afterwards shows that
// nothing was written.
struct ExportScenario : MenuScenario {
  ExportScenario() {
    demo::writeDemoStore({.directory = prefix(), .today = "01-04-2027"});
    state().station.exportDirectory = prefix() + "EXPORT/";
  }
  // customers-YYYY-MM-DD.csv for today.
  std::string todaysName(const std::string& kind, const std::string& suffix = "") {
    // The date text has the month first, so 06-15-1990 gives customers-1990-06-15.csv.
    const Text& today = program.context.todayText;
    return prefix() + "EXPORT/" + kind + "-" + today.substr(6, 4) + "-" + today.substr(0, 2) + "-" +
           today.substr(3, 2) + suffix + ".csv";
  }
  // Only queues keys; nothing is exported until runMenu reads them.
  void exportStoreTwo() {
    keys().type("E").type("1").type("2").press(Key::typed(keys::enter));
    keys().type("N").press(Key::typed(keys::enter)).type("1");
  }
};

TEST(MenuExport, TheFormWritesTheSheetIntoTheExportDirectoryAndShowsItsName) {
  ExportScenario menu;
  menu.exportStoreTwo();
  EXPECT_EQ(menu.runMenu(), "waiting");
  EXPECT_EQ(menu.text(1, 7, 27), "  EXPORT TO A SPREADSHEET  ");
  std::string name = menu.todaysName("customers");
  // Stops the test here, because the checks below read the file; the message shows two screen rows
  // from row 19.
  ASSERT_TRUE(std::filesystem::exists(name)) << menu.flowing(19, 1, 160);
  EXPECT_EQ(menu.text(19, 6, 8), "Written:");
  EXPECT_EQ(menu.flowing(19, 15, static_cast<int>(name.size())), name);
  std::vector<std::string> lines = platform::readLines(name);
  ASSERT_GT(lines.size(), 1u);
  for (std::size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].rfind("2,", 0), 0u);
  // The count is padded to the 20 cells read: 12 rows gives 7 characters and 13 blanks.
  EXPECT_EQ(menu.text(20, 6, 20),
            std::to_string(lines.size() - 1) + " rows" +
                std::string(20 - std::to_string(lines.size() - 1).size() - 5, ' '));
  EXPECT_EQ(menu.text(23, 1, 36), "Press any key to return to the menu.");

  // The first run was unwound when its keys ran out, so the next runMenu enters the menu anew and
  // finds this blank first.
  menu.keys().type(" ");
  menu.exportStoreTwo();
  EXPECT_EQ(menu.runMenu(), "waiting");
  EXPECT_TRUE(std::filesystem::exists(menu.todaysName("customers", "-2")));
  EXPECT_EQ(platform::readLines(name), lines) << "the first sheet stays as it was";
}

TEST(MenuExport, EscAtAQuestionGoesBackToTheMenuAndWritesNothing) {
  ExportScenario menu;
  menu.keys().type("E").type("1").press(Key::typed(keys::escape));
  EXPECT_EQ(menu.runMenu(), "waiting");
  EXPECT_EQ(menu.text(1, 7, 31), "  QDN PLUS - BACK OFFICE MENU  ");
  EXPECT_EQ(menu.text(16, 6, 16), "E.      EXPORT  ");
  EXPECT_FALSE(std::filesystem::exists(menu.prefix() + "EXPORT"));
}

TEST(MenuExport, AWrongStoreBeepsAndIsAskedAgain) {
  ExportScenario menu;
  menu.keys().type("e").type("1").type("7").press(Key::typed(keys::enter));
  EXPECT_EQ(menu.runMenu(), "waiting");
  EXPECT_EQ(menu.text(14, 6, 21), "Store (1-4, A = all):");
  EXPECT_GT(menu.program.beeps(), 0);
  EXPECT_FALSE(std::filesystem::exists(menu.prefix() + "EXPORT"));
}

}  // namespace
}  // namespace qdn::testing
