// The menu's lines about printing and its keys to the report shelf and the help pages.
#include "tools/menu/menu_shelf.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/report_shelf.hpp"
#include "support/golden.hpp"
#include "tools/menu/help_pages.hpp"
#include "tools/menu/menu_programs.hpp"
#include "tools/menu/menu_screen.hpp"
#include "tools/menu_scenario.hpp"

namespace qdn {
namespace {

using platform::Key;
using testing::MenuScenario;

// A finished job on the shelf; its stem.
std::string shelve(const std::string& shelf, std::string_view program, platform::DateTime when,
                   const std::string& station, int pages) {
  platform::ShelfWriter writer(shelf, program, when);
  const std::string stem = writer.stem();
  writer.append("BYTES\f");
  platform::ShelfEntry entry;
  entry.station = station;
  entry.pages = pages;
  entry.ended = "finished";
  writer.finish(entry);
  return stem;
}

struct ShelfMenu : MenuScenario {
  ShelfMenu() : shelf(prefix() + "shelf/") {
    state().station.reportShelf = shelf;
    state().stationNumber() = "1";
    state().station.printerDestination = "command:lp -d FRONT -o raw";
  }
  // The menu as a program comes back to it that was started when newestBefore was the newest
  // job on the shelf ("-": none).
  std::string cameBack(const char* started, const char* token, const std::string& newestBefore) {
    state().handOverText[startedProgramSlot] = started;
    state().handOverText[startedAtSlot] = newestBefore;
    state().menuReturnToken() = token;
    return runMenu(MenuStart::returned);
  }
  std::string row(int r) const { return program.headless.console.rowText(r); }
  std::string shelf;
};

TEST(MenuAndShelf, ThePrinterIsShownInWords) {
  ShelfMenu menu;
  EXPECT_EQ(menu.runMenu(), "waiting");
  EXPECT_EQ(menu.text(19, 6, 48), "Printer: queue FRONT (lp -d FRONT -o raw)       ");
  EXPECT_NE(menu.row(15).find("REPORTS"), std::string::npos);
}

// Only the jobs of the program that came back, of this station, since it was started.
TEST(MenuAndShelf, AProgramThatPrintedIsToldByItsReports) {
  ShelfMenu menu;
  // Before it was started, one in the second it was started in.
  shelve(menu.shelf, "CUSSTATS", {1990, 6, 15, 10, 0, 0}, "1", 7);
  std::string before = shelve(menu.shelf, "CUSSTATS", {1990, 6, 15, 10, 30, 0}, "1", 8);
  shelve(menu.shelf, "CUSSTATS", {1990, 6, 15, 10, 30, 0}, "1", 2);
  shelve(menu.shelf, "CUSSTATS", {1990, 6, 15, 10, 31, 5}, "2", 9);  // another station's
  shelve(menu.shelf, "CUSLABEL", {1990, 6, 15, 10, 31, 9}, "1", 4);  // another program's
  shelve(menu.shelf, "CUSSTATS", {1990, 6, 15, 10, 32, 0}, "1", 3);
  EXPECT_EQ(menu.cameBack("CUSSTATS", "MTOKF", before), "waiting");
  std::string line = "CUSSTATS printed 2 reports (5 pages) - R to read them ";
  EXPECT_EQ(menu.text(20, 6, static_cast<int>(line.size())), line);

  ShelfMenu one;
  shelve(one.shelf, "CUSLABEL", {1990, 6, 15, 10, 35, 0}, "1", 1);
  EXPECT_EQ(one.cameBack("CUSLABEL", "CUSLABEL", "-"), "waiting");
  line = "CUSLABEL printed 1 report (1 page) - R to read it ";
  EXPECT_EQ(one.text(20, 6, static_cast<int>(line.size())), line);

  ShelfMenu none;
  shelve(none.shelf, "CUSLABEL", {1990, 6, 15, 10, 35, 0}, "1", 1);
  EXPECT_EQ(none.cameBack("MERCH", "10", "-"), "waiting");
  EXPECT_EQ(none.text(20, 6, 20), "Returned from MERCH ");
}

TEST(MenuAndShelf, AProgramStartedNotesTheNewestJobOnTheShelf) {
  ShelfMenu empty;
  empty.install(empty.prefix() + "cuslabel");
  empty.keys().type("1");
  EXPECT_EQ(empty.runMenu(), "started " + empty.prefix() + "CUSLABEL.EXE");
  EXPECT_EQ(empty.handedOn().handOverText[startedAtSlot], "-");

  ShelfMenu menu;
  shelve(menu.shelf, "CUSSTATS", {1990, 6, 15, 10, 0, 0}, "1", 1);
  std::string newest = shelve(menu.shelf, "CUSLABEL", {1990, 6, 15, 10, 30, 0}, "2", 1);
  menu.install(menu.prefix() + "cuslabel");
  menu.keys().type("1");
  EXPECT_EQ(menu.runMenu(), "started " + menu.prefix() + "CUSLABEL.EXE");
  EXPECT_EQ(menu.handedOn().handOverText[startedAtSlot], newest);
}

// R opens the list, Esc comes back to the menu; keys that are neither the menu's nor the
// choice's beep and leave the menu as it is.
TEST(MenuAndShelf, ROpensTheReportList) {
  ShelfMenu menu;
  shelve(menu.shelf, "CUSSTATS", {1990, 6, 15, 10, 30, 0}, "1", 2);
  menu.keys().type("r");
  EXPECT_EQ(menu.runMenu(), "waiting");
  EXPECT_EQ(menu.text(1, 7, 24), "  REPORTS ON THE SHELF  ");
  EXPECT_NE(menu.row(3).find("CUSSTATS"), std::string::npos);

  ShelfMenu back;
  back.keys().type("rq\x1b");
  EXPECT_EQ(back.runMenu(), "waiting");
  EXPECT_EQ(back.text(1, 7, 31), "  QDN PLUS - BACK OFFICE MENU  ");
}

// "?" and F1 show the menu's page; a program's key there its own; Esc the menu again.
TEST(MenuAndShelf, HelpPages) {
  ShelfMenu asked;
  asked.keys().type("?");
  EXPECT_EQ(asked.runMenu(), "waiting");
  EXPECT_EQ(asked.text(1, 7, 17), "  HELP - THE MENU");
  ShelfMenu f1;
  f1.keys().press(Key::function(1)).type("2");
  EXPECT_EQ(f1.runMenu(), "waiting");
  EXPECT_EQ(f1.text(1, 7, 20), "  HELP - CUSSTATS, C");
  ShelfMenu keys;
  keys.keys().type("?").press(Key::function(9));
  EXPECT_EQ(keys.runMenu(), "waiting");
  EXPECT_EQ(keys.text(1, 7, 20), "  HELP - FRANPRNT, F");
  ShelfMenu turned;
  turned.keys().type("?").press(Key::extendedKey(81)).press(Key::extendedKey(81));
  EXPECT_EQ(turned.runMenu(), "waiting");
  EXPECT_EQ(turned.text(1, 7, 20), "  HELP - CUSSTATS, C");
  ShelfMenu back;
  back.keys().type("?e\x1b");
  EXPECT_EQ(back.runMenu(), "waiting");
  EXPECT_EQ(back.text(1, 7, 31), "  QDN PLUS - BACK OFFICE MENU  ");
}

// Every program the menu starts has its page, and every page fits the frame's work area.
TEST(MenuAndShelf, EveryProgramHasAHelpPageThatFits) {
  std::vector<std::string> names{"MENU", "REPORTS", "EXPORT"};
  for (const BackOfficeProgram& entry : backOfficePrograms)
    names.emplace_back(programStem(traitsOf(entry.id).programName));
  for (const MenuKey& key : menuKeys) names.emplace_back(programStem(key.program));
  for (const std::string& name : names) {
    auto page = std::find_if(helpPages().begin(), helpPages().end(),
                             [&name](const HelpPage& p) { return p.name == name; });
    EXPECT_NE(page, helpPages().end()) << name;
  }
  for (const HelpPage& page : helpPages()) {
    SCOPED_TRACE(std::string(page.name));
    EXPECT_LE(page.title.size(), 60u);
    std::vector<std::string> lines = testing::linesEndedBy(std::string(page.text), "\n");
    EXPECT_LE(lines.size(), 19u);
    for (const std::string& line : lines) EXPECT_LE(line.size(), 78u) << line;
  }
}

}  // namespace
}  // namespace qdn
