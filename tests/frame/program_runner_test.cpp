// The loop around a program's main menu: a failure inside a step of the program reaches the
// error screen with its number and the step's location, and after Enter there the main menu
// comes back afresh. The kind of failure decides the number, so the order of the catchers
// matters: out of memory is a std::exception too, and so is a program error.
#include <gtest/gtest.h>

#include <functional>
#include <new>
#include <stdexcept>
#include <string>

#include "frame/control_flow.hpp"
#include "frame/error.hpp"
#include "frame/error_screen.hpp"
#include "frame/screen_frame.hpp"
#include "support/program_scenario.hpp"

namespace qdn {
namespace {

using testing::ProgramScenario;

struct Failure {
  const char* name;
  std::function<void()> fail;
  std::string number;   // as the screen shows it, with loopI and loopJ
  std::string message;  // at the column after the numbers; "" for a number of no message
};

TEST(RunProgram, AFailureInsideAStepShowsItsNumberThenTheMainMenuAgain) {
  const Failure failures[] = {
      {"out of memory", [] { throw std::bad_alloc(); }, " 7/0/0 ", " OUT OF MEMORY "},
      {"an array too long to allocate", [] { throw std::bad_array_new_length(); }, " 7/0/0 ",
       " OUT OF MEMORY "},
      {"a program error", [] { throw ProgramError(errors::overflow); }, " 6/0/0 ", " OVERFLOW "},
      {"anything else", [] { throw std::runtime_error("lost"); }, " 99/0/0 ", ""},
  };
  for (const Failure& failure : failures) {
    SCOPED_TRACE(failure.name);
    ProgramScenario scenario;
    scenario.keys().type("\r");
    int entries = 0;
    std::string title, number, message, messagePairs, location;  // the error screen's
    auto mainMenu = [&](ProgramContext& context) {
      if (++entries == 1) {
        showFrame(context, "MAIN MENU", 2);
        context.location = 1234;  // the step now running
        failure.fail();
      }
      title = scenario.text(1, 7, 18);
      number = scenario.text(3, 26, static_cast<int>(failure.number.size()));
      int width = failure.message.empty() ? 15 : static_cast<int>(failure.message.size());
      message = scenario.text(3, 36, width);
      messagePairs = scenario.pairs(3, 36, static_cast<int>(failure.message.size()));
      location = scenario.text(5, 26, 6);
      showFrame(context, "MAIN MENU", 2);
      context.keyboard().wait();
    };
    EXPECT_EQ(scenario.run(mainMenu), "waiting");
    EXPECT_EQ(entries, 2);
    EXPECT_EQ(title, "  ERROR DETECTED  ");
    EXPECT_EQ(number, failure.number);
    // The message stands after the numbers, in the highlight pair.
    EXPECT_EQ(message, failure.message.empty() ? std::string(15, ' ') : failure.message);
    EXPECT_EQ(messagePairs, std::string(failure.message.size(), '3'));
    EXPECT_EQ(location, " 1234 ");
    EXPECT_EQ(scenario.tunes(), std::vector<std::string>{errorTune});
    // Enter on the error screen: the main menu afresh, nothing of the error screen left.
    EXPECT_EQ(scenario.text(1, 7, 13), "  MAIN MENU  ");
    EXPECT_EQ(scenario.row(3), std::string(80, ' '));
    EXPECT_TRUE(scenario.keys().finished());
  }
}

}  // namespace
}  // namespace qdn
