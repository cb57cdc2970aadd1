// Whole runs of MERCH from its menu: the functions, the form's rules and keys, the prompts'
// ranges and refusals, and both exits.
#include "merch_scenario.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"
#include "merch/item_prompts.hpp"

namespace qdn {
namespace {

using platform::Key;
using testing::MerchScenario;

const std::string esc = "\x1b";

TEST(MerchScenario, ANewItemOpensWithItsDefaults) {
  MerchScenario store("..........", {10, 0, 0, 0});
  store.keys().type("1\r");
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.text(1, 1, 80).find("EDIT MERCHANDISE ITEM NUMBER 18001") != std::string::npos,
            true);
  EXPECT_EQ(store.text(7, 37, 4), " EA ");
  EXPECT_EQ(store.text(8, 37, 3), " Y ");
  EXPECT_EQ(store.text(9, 37, 3), " F ");
  // The dates are read from the edit buffer because the form is still on page 1 and nothing has
  // been saved yet.
  EXPECT_EQ(store.program.editBuffer.text(MerchandiseRecord::lastReceiptDate), "06-15-1990");
  EXPECT_EQ(store.program.editBuffer.text(MerchandiseRecord::lastSaleDate), "06-15-1990");
  EXPECT_TRUE(testing::matchesMerchScreen("new_item_page1", store.screen()));
}

// An unchanged form closes on the first Esc and the number prompt on the second. F10 drops even a
// typed description and returns to the prompt, so one Esc is enough there.
TEST(MerchScenario, EscOnAnUnchangedNewItemAndF10WriteNothing) {
  for (bool abort : {false, true}) {
    MerchScenario store("..........", {10, 0, 0, 0});
    store.keys().type("1\r");
    if (abort) {
      store.keys().type("widget\r").press(Key::function(10)).type(esc);
    } else {
      store.keys().type(esc + esc);
    }
    EXPECT_EQ(store.run(), "waiting");
    EXPECT_TRUE(isEmptyCell(store.item(1))) << abort;
    // Only the hint moved: the search put it on the cell it found.
    EXPECT_EQ(store.counters(), (MerchandiseCounters{10, 0, 0, 1})) << abort;
    EXPECT_EQ(store.text(3, 1, 35), "    1 - Add a New Merchandise Item ") << abort;
  }
}

TEST(MerchScenario, AnAddedItemIsStoredAndCountedAndTheNextCellOffered) {
  MerchScenario store("..........", {10, 0, 0, 0});
  store.keys().type("1\rwidget\r" + esc);
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.description(1), "WIDGET");
  EXPECT_EQ(store.item(1).text(MerchandiseRecord::unitOfMeasure), "EA");
  // From {10, 0, 0, 0} the top rises to record 1, no empty cell lies below it, and the hint moves
  // on to 2, which the prompt offers as 18002.
  EXPECT_EQ(store.counters(), (MerchandiseCounters{10, 1, 0, 2}));
  EXPECT_EQ(store.text(9, 68, 5), "18002");
  EXPECT_TRUE(testing::matchesMerchScreen("new_number_prompt", store.screen()));
}

TEST(MerchScenario, TheUnitRefusesXXAndTheCostingMethodTakesOnlyFOrL) {
  MerchScenario store("..........", {10, 0, 0, 0});
  // Field 3: "xx" arrives as XX and is refused; then BX. Field 5: Q refused, then L.
  store.keys().type("1\r\r\rxx\rbx\r\rq\rl\r" + esc);
  EXPECT_EQ(store.run(), "waiting");
  const MerchandiseRecord item = store.item(1);
  EXPECT_EQ(item.text(MerchandiseRecord::unitOfMeasure), "BX");
  EXPECT_EQ(item.text(MerchandiseRecord::costingMethod), "L");
  EXPECT_EQ(store.beeps(), 2);
}

TEST(MerchScenario, AnInvalidDateIsEnteredAgain) {
  MerchScenario store("..........", {10, 0, 0, 0});
  // F4 turns to page 2, where typing starts in the last receipt date. There is no month 13, so
  // that entry is refused and the second date takes its place.
  store.keys().type("1\r").press(Key::function(4)).type("13-45-1990\r07-04-1990\r" + esc);
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.item(1).text(MerchandiseRecord::lastReceiptDate), "07-04-1990");
  EXPECT_GE(store.beeps(), 1);
}

// Levels 1 and 2 each cost 1.005 for one piece and round to 1.01, so the total is 2.02; rounding
// only the sum of 2.01 would show 2.01. Level 3 reads "2X" as 2, but its empty quantity counts as
// nothing, which leaves the total quantity at 2.
TEST(MerchScenario, TheTotalsRoundEachLevelToCentsWithTheLargerHalf) {
  MerchandiseRecord demo = testing::testItem("DEMO");
  demo.setText(MerchandiseRecord::levelCost[1], "1.005");
  demo.setText(MerchandiseRecord::levelQuantity[1], "1");
  demo.setText(MerchandiseRecord::levelCost[2], "1.005");
  demo.setText(MerchandiseRecord::levelQuantity[2], "1");
  demo.setText(MerchandiseRecord::levelCost[3], "2X");  // garbage reads as its number
  demo.setText(MerchandiseRecord::levelQuantity[3], "");
  MerchScenario store("I.", {2, 1, 0, 2});
  {
    // The picture can only place plain items, so record 1 is overwritten here with the prepared
    // one, before the program runs.
    MerchandiseFile items;
    items.openMerchandiseFile(store.context.state);
    items.writeMerchandise(1, demo);
  }
  store.context.state.companyText[67] = "01-01-1990";
  store.context.state.companyText[68] = "1-1";
  store.context.state.companyText[69] = "";
  store.keys()
      .type(
          "2"
          "18001\r")
      .press(Key::function(4));
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.text(13, 10, 12), "    2.0000  ");
  EXPECT_EQ(store.text(15, 22, 22), "         2        2.02");
  // Row 17 shows the three company texts side by side: the year is cut to two digits, and the
  // empty third text must leave blanks.
  EXPECT_EQ(store.text(17, 31, 34), "01-01-90     1-1     " + std::string(13, ' '));
  EXPECT_TRUE(testing::matchesMerchScreen("demo_item_page2", store.screen()));
}

TEST(MerchScenario, F6AndF5WrapSkipEmptyCellsAndKeepThePageAndField) {
  MerchScenario store("I.I..I", {6, 6, 3, 2});
  store.keys()
      .type(
          "2"
          "18006\r\r\r")
      .press(Key::function(6));
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.program.r, 1);
  EXPECT_EQ(store.program.field, 3);
  EXPECT_NE(store.text(1, 1, 80).find("18001"), std::string::npos);
  MerchScenario back("I.I..I", {6, 6, 3, 2});
  back.keys()
      .type(
          "2"
          "18001\r")
      .press(Key::function(4))
      .press(Key::function(5));
  EXPECT_EQ(back.run(), "waiting");
  EXPECT_EQ(back.program.r, 6);
  EXPECT_EQ(back.program.page, 2);
  EXPECT_EQ(back.text(3, 1, 13), " PAGE 2 OF 2 ");
  MerchScenario skip("I.I..I", {6, 6, 3, 2});
  skip.keys()
      .type(
          "2"
          "18003\r")
      .press(Key::function(5))
      .press(Key::function(5));
  EXPECT_EQ(skip.run(), "waiting");
  EXPECT_EQ(skip.program.r, 6);
}

TEST(MerchScenario, SteppingStopsAfterARoundWithoutAnItem) {
  MerchScenario store("I...", {4, 4, 3, 2});
  store.keys().type(
      "2"
      "18001\r");
  // The only item goes while its form is open.
  store.keys().press(Key::function(6));
  MerchandiseFile items;
  items.openMerchandiseFile(store.context.state);
  items.writeMerchandise(1, emptyCell());
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.text(3, 1, 10), "  Enter NU");
  EXPECT_GE(store.beeps(), 1);
}

TEST(MerchScenario, TheEditPromptRefusesAnEmptyCell) {
  MerchScenario store("I.I", {3, 3, 1, 2});
  store.keys().type(
      "2"
      "18002\r");
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.beeps(), 1);
  EXPECT_EQ(store.text(3, 1, 45), "  Enter NUMBER of item to edit (18001-18003):");
}

TEST(MerchScenario, AFullFileShowsTheFileFullScreenAndWritesNothing) {
  MerchScenario store("IIIIII", {6, 6, 0, 1});
  store.keys().type("1");
  EXPECT_EQ(store.run(), "waiting");
  // No number prompt comes first: with every cell taken, choice 1 leads straight to this screen,
  // and Enter leads from it to the menu.
  EXPECT_EQ(store.text(3, 1, 45), "Your merchandise item file is full (6 items).");
  EXPECT_TRUE(testing::matchesMerchScreen("file_full", store.screen()));
  store.keys().type("\r");
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.text(3, 1, 35), "    1 - Add a New Merchandise Item ");
  EXPECT_EQ(store.counters(), (MerchandiseCounters{6, 6, 0, 1}));
}

// At this capacity the search offers nothing above record 497, but a number typed at the open
// prompt can reach the cells behind it.
TEST(MerchScenario, ACapacityOf500OffersAt18497AndTakesATyped18500) {
  const std::string picture = std::string(496, 'I') + "....";
  MerchScenario offered(picture, {500, 496, 0, 497});
  offered.keys().type("1");
  EXPECT_EQ(offered.run(), "waiting");
  EXPECT_EQ(offered.text(9, 68, 5), "18497");
  MerchScenario typed(picture, {500, 496, 0, 497});
  typed.keys().type(
      "1"
      "18500\rtop\r" +
      esc);
  EXPECT_EQ(typed.run(), "waiting");
  EXPECT_EQ(typed.description(500), "TOP");
  // Saving record 500 lifts the top from 496 to 500. Cells 497 to 499 now lie below the top, so
  // they count as 3 empty ones, and the hint stays at 497.
  EXPECT_EQ(typed.counters(), (MerchandiseCounters{500, 500, 3, 497}));
  // Cells 498 to 500 are empty here, yet the full screen appears instead of the prompt, so their
  // numbers cannot be typed either.
  MerchScenario full(std::string(497, 'I') + "...", {500, 497, 0, 498});
  full.keys().type("1");
  EXPECT_EQ(full.run(), "waiting");
  EXPECT_NE(full.row(1).find("FILE FULL"), std::string::npos);
}

TEST(MerchScenario, ATypedNumberOfATakenCellShowsCellInUse) {
  MerchScenario store("I.....", {6, 1, 0, 2});
  store.keys().type(
      "1"
      "18001\r");
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.beeps(), 1);
  EXPECT_EQ(store.text(9, 68, 5), "18002");
  // A short file: a number past its end is no empty cell either.
  MerchScenario short_("I.", {6, 1, 0, 2});
  short_.keys().type(
      "1"
      "18005\r");
  EXPECT_EQ(short_.run(), "waiting");
  EXPECT_EQ(short_.beeps(), 1);
}

// Runs the change once, the first time the keyboard is polled with the condition true: what
// another station does while this one's user is typing.
void meanwhile(MerchScenario& store, const std::function<bool()>& when,
               const std::function<void()>& change) {
  // The hook is a copyable function with constant captures, so the flag lives behind a shared
  // pointer: it can be changed, and copies of the hook share it.
  auto done = std::make_shared<bool>(false);
  // Capturing by value copies both functions. The callers pass temporaries that are gone once this
  // returns, long before the first poll.
  store.context.keyboard().setBeforeWait([=] {
    if (*done || !when()) return;
    *done = true;
    // The flag is already set at this point, so a poll made during the change would not start it
    // again.
    change();
  });
}

TEST(MerchScenario, ACellTakenBeforeTheSaveKeepsTheTypedFieldsForAnotherCell) {
  MerchScenario store("I.....", {6, 1, 0, 2});
  // Once the description field shows WIDGET the form is open on record 2 but not saved, which is
  // the moment to take that cell away.
  meanwhile(
      store, [&] { return store.text(5, 38, 6) == "WIDGET"; },
      [&] {
        // A second set of open files on the same directory stands for the other station.
        testing::StationFiles other(store.context.state.dataDirectory);
        merch::saveNewItem(other.files(), 2, testing::testItem("OTHER"));
      });
  store.keys().type("1\rwidget\r" + esc);
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.description(2), "OTHER");
  // The refused save beeps and returns to the prompt with the next empty cell. Record 3 stays
  // empty until the user accepts that number and saves.
  EXPECT_EQ(store.text(9, 68, 5), "18003");
  EXPECT_EQ(store.beeps(), 1);
  EXPECT_TRUE(isEmptyCell(store.item(3)));
}

TEST(MerchScenario, AfterCellInUseAtTheSaveTheFormReopensStillChanged) {
  MerchScenario store("I.....", {6, 1, 0, 2});
  meanwhile(
      store, [&] { return store.text(5, 38, 6) == "WIDGET"; },
      [&] {
        testing::StationFiles other(store.context.state.dataDirectory);
        merch::saveNewItem(other.files(), 2, testing::testItem("OTHER"));
      });
  // After the refusal, Enter takes 18003, the next Esc saves and the last leaves the prompt. Esc
  // on an unchanged form writes nothing, so WIDGET reaches record 3 only if the reopened form
  // still counts as changed.
  store.keys().type("1\rwidget\r" + esc + "\r" + esc + esc);
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.description(2), "OTHER");
  EXPECT_EQ(store.description(3), "WIDGET");
  EXPECT_EQ(store.counters(), (MerchandiseCounters{6, 3, 0, 4}));
}

// Item numbers begin at 18001: each number prompt answers 18000 with "TOO SMALL!" in the
// message place and takes the number once it is corrected.
TEST(MerchScenario, TheNumberPromptsRefuse18000AsTooSmall) {
  struct Case {
    const char* what;
    std::string picture;
    MerchandiseCounters counters;
    std::string choice;
    int promptRow;
    int row;  // where, once 18001 is taken, the next screen shows `then`
    std::string then;
  };
  // Editing and removing need an item in record 1, while adding needs that cell empty, hence the
  // different pictures. Where no cell is empty the hint stands one past the end, at 4.
  const Case cases[] = {
      {"edit", "III", {3, 3, 0, 4}, "2", 3, 1, "EDIT MERCHANDISE ITEM NUMBER 18001"},
      {"remove", "III", {3, 3, 0, 4}, "3", 3, 10, "Do you wish to remove the above item (Y/N)?"},
      {"add", ".IIII", {5, 5, 1, 1}, "1", 9, 1, "EDIT MERCHANDISE ITEM NUMBER 18001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MerchScenario refused(c.picture, c.counters);
    refused.keys().type(c.choice + "18000\r");
    bool shown = false;  // the message seen while the keyboard is polled
    refused.context.keyboard().setBeforeWait([&] {
      // Once true it stays true, because later polls may come when the message has gone from the
      // screen.
      shown = shown || refused.text(refused.context.traits.messageRow, 68, 10) == "TOO SMALL!";
    });
    EXPECT_EQ(refused.run(), "waiting");
    // The hook refers to shown, which is destroyed before the scenario that holds the hook, so it
    // is taken out first.
    refused.context.keyboard().setBeforeWait(nullptr);
    EXPECT_TRUE(shown);
    EXPECT_EQ(refused.row(c.row).find(c.then), std::string::npos);
    EXPECT_NE(refused.row(c.promptRow).find("18000"), std::string::npos);  // still at the prompt
    MerchScenario corrected(c.picture, c.counters);
    // The refused number stays in the prompt, so a backspace and a 1 turn 18000 into 18001.
    corrected.keys().type(c.choice + "18000\r\b1\r");
    EXPECT_EQ(corrected.run(), "waiting");
    EXPECT_EQ(corrected.beeps(), refused.beeps());  // the one beep of the message
    EXPECT_NE(corrected.row(c.row).find(c.then), std::string::npos) << corrected.row(c.row);
    EXPECT_EQ(corrected.counters(), c.counters);
  }
}

TEST(MerchScenario, RemovalAsksYOr1AndRefusesASmallY) {
  MerchScenario confirm("III", {3, 3, 0, 4});
  confirm.keys().type(
      "3"
      "18002\r");
  EXPECT_EQ(confirm.run(), "waiting");
  EXPECT_TRUE(testing::matchesMerchScreen("confirmation", confirm.screen()));
  MerchScenario store("III", {3, 3, 0, 4});
  store.keys().type(
      "3"
      "18002\r"
      "Y"
      "1");  // with Caps Lock on, Y arrives as a small y
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.beeps(), 1);
  EXPECT_TRUE(isEmptyCell(store.item(2)));
  // The top stays at 3, record 2 becomes the one empty cell below it, and the hint drops from 4 to
  // 2.
  EXPECT_EQ(store.counters(), (MerchandiseCounters{3, 3, 1, 2}));
  // Three ways to decline, one for each item: n, 2 and Esc. The first two return to the number
  // prompt, where the next number is typed.
  MerchScenario kept("III", {3, 3, 0, 4});
  kept.keys().type(
      "3"
      "18002\r"
      "n"
      "18003\r2"
      "18001\r" +
      esc);
  EXPECT_EQ(kept.run(), "waiting");
  EXPECT_FALSE(isEmptyCell(kept.item(1)) || isEmptyCell(kept.item(2)) || isEmptyCell(kept.item(3)));
  EXPECT_EQ(kept.counters(), (MerchandiseCounters{3, 3, 0, 4}));
}

TEST(MerchScenario, AnItemRemovedElsewhereDuringTheQuestionIsNotCountedTwice) {
  MerchScenario store("III", {3, 3, 0, 4});
  meanwhile(
      store, [&] { return store.row(10).find("Do you wish") != std::string::npos; },
      [&] {
        testing::StationFiles other(store.context.state.dataDirectory);
        merch::removeItem(other.files(), 2);
      });
  store.keys().type(
      "3"
      "18002\r1");
  EXPECT_EQ(store.run(), "waiting");
  // The other station's removal already made these counters. The confirmed one finds the cell
  // empty, beeps and must not raise the empty count to 2.
  EXPECT_EQ(store.counters(), (MerchandiseCounters{3, 3, 1, 2}));
  EXPECT_EQ(store.beeps(), 1);
  EXPECT_EQ(store.text(3, 1, 30), "Enter NUMBER of item to remove");
}

TEST(MerchScenario, AnEditSavedAfterARemovalElsewhereIsCountedAgain) {
  MerchScenario store("III", {3, 3, 0, 4});
  meanwhile(
      store, [&] { return store.text(5, 38, 6) == "CHANGE"; },
      [&] {
        testing::StationFiles other(store.context.state.dataDirectory);
        merch::removeItem(other.files(), 2);
      });
  store.keys().type(
      "2"
      "18002\rchange\r" +
      esc);
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.description(2), "CHANGE");
  // The removal had left {3, 3, 1, 2}. Saving fills the cell again and takes the empty count back
  // to 0, while the hint may stay at 2: it can be too low, but not too high.
  EXPECT_EQ(store.counters(), (MerchandiseCounters{3, 3, 0, 2}));
}

// The notice stands only for the pause, and the prompt that follows writes over it: the screen
// is taken right after it, as the edit function shows it.
TEST(MerchScenario, TheEditPromptShowsEmptyForAnEmptyCell) {
  MerchScenario store("I.I", {3, 3, 1, 2});
  startProgram(store.context);
  store.program.items.openMerchandiseFile(store.context.state);
  showFrame(store.context, "EDIT AN EXISTING MERCHANDISE ITEM", 2);
  store.keys().type("18002\r");
  // The prompt returns the record, not the number typed, and accepts an empty cell; refusing it is
  // left to the caller.
  ASSERT_EQ(merch::askItemNumber(store.context, store.program, merch::NumberFor::edit), 2);
  ASSERT_TRUE(isEmptyCell(store.program.items.readMerchandise(2)));
  merch::showEmptyNotice(store.context);
  // The notice and its blanks fill columns 45 to 80, so nothing of the prompt remains behind it.
  EXPECT_EQ(store.text(3, 45, 36), " EMPTY!" + std::string(29, ' '));
  EXPECT_TRUE(testing::matchesMerchScreen("empty_at_edit_prompt", store.screen()));
}

TEST(MerchScenario, AnEmptyCountersRecordLeavesTheEditPromptOnlyEsc) {
  MerchScenario store("III", {});
  // Blank texts read as zero, so no number is in range, and the menu reports 0 items although the
  // file holds three.
  testing::writeCounterTexts(store.context.state, {"", "", "", ""});
  store.keys().type(
      "2"
      "18001\r\r" +
      esc);
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.text(3, 1, 35), "    1 - Add a New Merchandise Item ");
  EXPECT_EQ(store.text(20, 1, 19), "Items on File:    0");
}

TEST(MerchScenario, ThePasswordIsAskedOncePerVisit) {
  MerchScenario store("..........", {10, 0, 0, 0});
  store.context.state.passwordLevel[8] = "1";
  store.context.state.companyText[29] = "OWNER";
  // After the first save, Enter goes straight to the next item with no password keys between. If
  // it were asked again, these keys would land in the wrong place.
  store.keys().type("1owner\r\rone\r" + esc + "\rtwo\r");
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.description(1), "ONE");
  EXPECT_EQ(store.tunes().size(), 1u);
}

TEST(MerchScenario, EscAtTheMenuLeavesToTheInventoryMenuWithItsToken) {
  MerchScenario store("...", {3, 0, 0, 0});
  store.keys().type("");
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_TRUE(testing::matchesMerchScreen("menu_inventory", store.screen()));
  store.keys().type(esc);
  EXPECT_EQ(store.run(), "started MENU.EXE");
  EXPECT_EQ(store.handedOn().menuReturnToken(), "10");
}

TEST(MerchScenario, EnteredFromTheRentalsProgramItReturnsThere) {
  MerchScenario store("...", {3, 0, 0, 0});
  store.context.state.menuReturnToken() = "F-RENT";
  store.context.state.rentalsDirectory() = store.context.state.programDirectory;
  // With this program present in the rentals directory the return succeeds, and the token is
  // handed on empty.
  store.install("RENT.EXE");
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_TRUE(testing::matchesMerchScreen("menu_rentals", store.screen()));
  store.keys().type(esc);
  EXPECT_EQ(store.run(), "started RENT.EXE");
  EXPECT_EQ(store.handedOn().menuReturnToken(), "");
}

TEST(MerchScenario, AMissingRentalsProgramRestoresTheTokenAndTheMenuWorks) {
  MerchScenario store("..........", {10, 0, 0, 0});
  store.context.state.menuReturnToken() = "F-RENT";
  store.context.state.rentalsDirectory() = store.context.state.programDirectory;
  // Esc finds no program to start and Enter passes the message. The token must be back by then,
  // since the menu still names the rentals menu as its way out, and adding an item must still
  // work.
  store.keys().type(esc + "\r" + "1\rafter\r" + esc + esc);
  EXPECT_EQ(store.run(), "waiting");
  EXPECT_EQ(store.context.state.menuReturnToken(), "F-RENT");
  EXPECT_EQ(store.text(8, 1, 38), "[Esc] - Return to RENTALS & SALES MENU");
  EXPECT_EQ(store.description(1), "AFTER");
}

}  // namespace
}  // namespace qdn
