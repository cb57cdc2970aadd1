#include <gtest/gtest.h>

#include "frame/hand_over_file.hpp"
#include "menu_scenario.hpp"
#include "tools/sibling/stand_ins.hpp"

namespace qdn {
namespace {

using platform::Key;
using testing::MenuScenario;
namespace keys = platform::keys;

// standIn is captured by reference through both lambdas, so it must live until the run returns.
std::string runStandInOf(MenuScenario& scenario, const StandIn& standIn) {
  return scenario.runWith([&standIn](ProgramContext& context) {
    return runProgram(context, [&standIn](ProgramContext& c) { runStandIn(c, standIn); });
  });
}

// Throws on an unknown name, so a misspelt program fails with its name in the message instead of a
// null dereference.
const StandIn& named(std::string_view program) {
  const StandIn* standIn = standInNamed(program);
  if (standIn == nullptr) throw std::logic_error("no stand-in " + std::string(program));
  return *standIn;
}

TEST(StandIn, EachSaysWhatItIsAndGoesBackToTheMenuWithItsToken) {
  struct Case {
    const char* program;
    const char* title;
    const char* token;
    Key leave;
  };
  // The rows differ in the leaving key alone: 1 and Escape must have the same effect.
  const Case cases[] = {
      {"RENT.EXE", "RENTALS & SALES - STAND-IN", "RENT", Key::typed('1')},
      {"RENT.EXE", "RENTALS & SALES - STAND-IN", "RENT", Key::typed(keys::escape)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.program);
    const StandIn& standIn = named(c.program);
    MenuScenario scenario(standIn.traits);
    // A rentals directory unlike the prefix shows that the menu is started from the prefix.
    scenario.state().rentalsDirectory() = "/elsewhere/";
    scenario.install(scenario.prefix() + "menu");
    // No key is queued yet, so this run stops with the menu drawn and the screen can be read.
    EXPECT_EQ(runStandInOf(scenario, standIn), "waiting");
    std::string title = std::string("  ") + c.title + "  ";
    EXPECT_EQ(scenario.text(1, 7, static_cast<int>(title.size())), title);
    EXPECT_EQ(scenario.text(4, 4, static_cast<int>(standIn.about[0].size())), standIn.about[0]);
    EXPECT_EQ(scenario.text(10, 8, 22), "1.  Return to the menu");
    EXPECT_EQ(scenario.text(24, 1, 22), "Enter Selection -> (\xdb)");

    scenario.keys().press(c.leave);
    EXPECT_EQ(runStandInOf(scenario, standIn), "started " + scenario.prefix() + "MENU.EXE");
    EXPECT_EQ(scenario.handedOn().menuReturnToken(), c.token);
    EXPECT_EQ(scenario.text(1, 7, 27), "  PROCEEDING TO MAIN MENU  ");
  }
}

TEST(StandIn, RentalsEntersTheMerchandiseEditorAsTheRentalsMenuDoes) {
  const StandIn& rent = named("RENT.EXE");
  MenuScenario scenario(rent.traits);
  scenario.install(scenario.prefix() + "merch");
  EXPECT_EQ(runStandInOf(scenario, rent), "waiting");
  // The text is cut at the 40 characters read, hence the ending "ent".
  EXPECT_EQ(scenario.text(11, 8, 40), "2.  Merchandise item editor (MERCH), ent");
  scenario.keys().type("2");
  EXPECT_EQ(runStandInOf(scenario, rent), "started " + scenario.prefix() + "MERCH.EXE");
  // Entering the editor hands on F-RENT, where leaving for the menu hands on RENT.
  EXPECT_EQ(scenario.handedOn().menuReturnToken(), "F-RENT");
}

TEST(StandIn, AMissingMerchandiseEditorShowsTheErrorScreenThenTheStandInAgain) {
  const StandIn& rent = named("RENT.EXE");
  MenuScenario scenario(rent.traits);
  // MERCH is not installed here, which is what makes the choice fail.
  scenario.keys().type("2");
  EXPECT_EQ(runStandInOf(scenario, rent), "waiting");
  std::string message = " FILE NOT FOUND - " + scenario.prefix() + "MERCH.EXE ";
  EXPECT_EQ(scenario.flowing(3, 36, static_cast<int>(message.size())), message);
  scenario.keys().press(Key::typed(keys::enter));
  EXPECT_EQ(runStandInOf(scenario, rent), "waiting");
  EXPECT_EQ(scenario.text(1, 7, 30), "  RENTALS & SALES - STAND-IN  ");
  EXPECT_TRUE(scenario.starts().empty());
}

TEST(StandIn, OnlyTheRentalsStandInOffersASecondChoice) {
  for (const StandIn& standIn : standIns()) {
    SCOPED_TRACE(standIn.traits.programName);
    MenuScenario scenario(standIn.traits);
    scenario.install(scenario.prefix() + "merch");
    EXPECT_EQ(runStandInOf(scenario, standIn), "waiting");
    // Comparing two truth values checks both directions: the line is there when entersMerchandise
    // is set and absent when it is not.
    EXPECT_EQ(scenario.text(11, 8, 2) == "2.", standIn.entersMerchandise);
    scenario.keys().type("2");
    std::string ended = runStandInOf(scenario, standIn);
    EXPECT_EQ(ended == "waiting", !standIn.entersMerchandise) << ended;
  }
}

}  // namespace
}  // namespace qdn
