// The screen of the store check: the error that brought the user here, the list, the mend's
// question, the print and the way back to the menu.
#include <gtest/gtest.h>

#include <filesystem>

#include "look_scenario.hpp"

namespace qdn {
namespace {

using platform::Key;
using testing::LookScenario;

// Every file of the data directory with its bytes.
std::map<std::string, std::string> snapshot(const LookScenario& look) {
  // Keyed by name, so two snapshots compare equal whatever order the directory is read in; a file
  // added, removed or changed makes them differ.
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::directory_iterator(look.data.path()))
    if (entry.is_regular_file())
      files[entry.path().filename().string()] = look.data.read(entry.path().filename().string());
  return files;
}

TEST(LookScreen, ShowsTheErrorOfTheErrorScreenAboveTheListAndLeavesToTheMenu) {
  LookScenario look;
  std::filesystem::remove(look.data.file("OPTIONS.DTA"));
  ShownError& shown = look.context.state.shownError;
  // Row 2 puts these fields in another order: code, line, program, then the message, of which the
  // 40 characters compared hold only "FI".
  shown = {"53/0/0", "FILE NOT FOUND - " + look.data.file("OPTIONS.DTA"), "MENU.EXE", "240", ""};
  EXPECT_EQ(look.run(), "waiting");
  EXPECT_EQ(look.text(1, 7, 15), "  STORE CHECK  ");
  EXPECT_EQ(look.row(2).substr(0, 40), "ERROR 53/0/0 ON LINE 240 IN MENU.EXE: FI");
  int row = look.rowOf("OPTIONS.DTA");
  ASSERT_GT(row, 0) << look.screen();
  EXPECT_NE(look.row(row).find("FAULT OPTIONS.DTA: missing"), std::string::npos) << look.row(row);

  look.keys().pressWhenAsked(Key::typed(platform::keys::escape));
  EXPECT_EQ(look.run(), "started MENU.EXE");
  HandOverState handed = look.handedOn();
  EXPECT_EQ(handed.menuReturnToken(), "LOOK");
  // The error must not travel on with the hand-over, or the next program would still carry it.
  EXPECT_TRUE(handed.shownError.empty());
}

TEST(LookScreen, EscStopsTheChecksAndTheListSaysSo) {
  LookScenario look;
  // Queued before the run rather than held until a key is asked for, so the checks can meet it
  // while they are still going.
  look.keys().press(Key::typed(platform::keys::escape));
  EXPECT_EQ(look.run(), "waiting");
  ASSERT_EQ(look.session.lines.size(), 1u);
  EXPECT_NE(look.screen().find("stopped by Esc before the end"), std::string::npos);
}

TEST(LookScreen, MAsksFirstAndNWritesNothing) {
  LookScenario look;
  // The number after .tmp is the id of the saving process. The mend is refused while that process
  // runs, so the id here is far above any that Linux gives out.
  look.data.write("12-22-26.LOG.tmp99999999-3", "half a save");
  EXPECT_EQ(look.run(), "waiting");
  auto before = snapshot(look);
  // Needs the run above: it counts down through session.lines, and on an empty list it would press
  // nothing.
  look.selectLineOf("12-22-26.LOG.tmp99999999-3");
  look.keys().typeWhenAsked("mn");
  EXPECT_EQ(look.run(), "waiting");
  EXPECT_EQ(look.row(23).substr(0, 20), "Nothing was written.");
  EXPECT_EQ(snapshot(look), before);

  // No Down keys this time: the selection is still on the leftover's line after the refusal.
  look.keys().typeWhenAsked("m");
  EXPECT_EQ(look.run(), "waiting");
  EXPECT_EQ(look.row(23).substr(0, 37), "Remove 12-22-26.LOG.tmp99999999-3?  (");
  EXPECT_EQ(snapshot(look), before);
  // A run ends where the script does: the question is asked again, and answered.
  look.keys().typeWhenAsked("my");
  EXPECT_EQ(look.run(), "waiting");
  EXPECT_FALSE(std::filesystem::exists(look.data.file("12-22-26.LOG.tmp99999999-3")));
  // -1 means the list itself was renewed after the mend, not just the file removed.
  EXPECT_EQ(look.linesBefore("12-22-26.LOG.tmp99999999-3"), -1) << look.screen();
  EXPECT_EQ(look.row(23).substr(0, 36), "12-22-26.LOG.tmp99999999-3: removed ");
}

TEST(LookScreen, RowTwentyThreeHoldsTheRestOfALongLine) {
  LookScenario look;
  EXPECT_EQ(look.run(), "waiting");
  look.selectLineOf("12-24-26.INV");
  EXPECT_EQ(look.run(), "waiting");
  std::string text = look::lineText(
      look.session.lines[static_cast<std::size_t>(look.linesBefore("12-24-26.INV"))]);
  // Also guards the unsigned subtraction below, which would wrap for a shorter text. With 100
  // characters, 22 are left over and 24 are compared, counting the two leading blanks.
  ASSERT_GT(text.size(), 78u);
  EXPECT_EQ(look.row(23).substr(0, text.size() - 78 + 2), "  " + text.substr(78));
}

TEST(LookScreen, AMendOnALineWithoutOneBeeps) {
  LookScenario look;
  EXPECT_EQ(look.run(), "waiting");
  auto before = snapshot(look);
  // With no Down pressed the first line is the selected one, and it offers no mend.
  look.keys().typeWhenAsked("m");
  EXPECT_EQ(look.run(), "waiting");
  EXPECT_EQ(look.beeps(), 1);
  EXPECT_EQ(snapshot(look), before);
}

TEST(LookScreen, PPrintsTheListUnderTheReportHeader) {
  LookScenario look;
  look.context.state.companyText[1] = "VIDEO CITY";
  EXPECT_EQ(look.run(), "waiting");
  look.keys().typeWhenAsked("p");
  look.keys().pressWhenAsked(Key::typed(platform::keys::enter));
  EXPECT_EQ(look.run(), "waiting");
  const std::string& printed = look.printed();
  EXPECT_NE(printed.find("VIDEO CITY"), std::string::npos);
  EXPECT_NE(printed.find("STORE CHECK"), std::string::npos);
  EXPECT_NE(printed.find("Page Number:"), std::string::npos);
  // Only the first 60 characters of each line are looked for, so what the printout does with the
  // rest of a long line is not tested.
  for (const look::CheckLine& line : look.session.lines)
    EXPECT_NE(printed.find(look::lineText(line).substr(0, 60)), std::string::npos)
        << look::lineText(line);
  EXPECT_NE(printed.find("End of Report."), std::string::npos);
  EXPECT_EQ(look.text(1, 7, 15), "  STORE CHECK  ");  // the list again after the print
}

}  // namespace
}  // namespace qdn
