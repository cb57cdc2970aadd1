// The one-key answers: which keys answer a yes-or-no question and which go on from an Enter
// prompt; every other key beeps and waits for the next.
#include "frame/key_answers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scripted_keyboard.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using platform::Key;

const Key escape = Key::typed(platform::keys::escape);
const Key enter = Key::typed(platform::keys::enter);

TEST(KeyAnswers, YesOrNoTakesTheFirstAnswerAndBeepsAtTheRest) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    bool yes;
    int beeps;
  };
  const Case cases[] = {
      {"Y", {Key::typed('Y')}, true, 0},
      {"1", {Key::typed('1')}, true, 0},
      {"N", {Key::typed('N')}, false, 0},
      {"2", {Key::typed('2')}, false, 0},
      {"Esc", {escape}, false, 0},
      {"other keys first", {Key::typed('X'), enter, Key::typed('3'), Key::typed('Y')}, true, 3},
      {"a function key, then no", {Key::function(1), Key::typed('N')}, false, 1},
      {"a small y is not an answer", {Key::typed('y'), Key::typed('2')}, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing::HeadlessProgram program;
    for (Key key : c.keys) program.keys().press(key);
    program.keys().press(Key::typed('Y'));  // left over when the answer came in time
    EXPECT_EQ(askYesNo(program.context), c.yes);
    EXPECT_EQ(program.beeps(), c.beeps);
    EXPECT_EQ(waitForKey(program.context), Key::typed('Y'));  // nothing read past the answer
  }
}

TEST(KeyAnswers, EnterOrEscGoesOnAndOtherKeysBeep) {
  for (Key last : {enter, escape}) {
    testing::HeadlessProgram program;
    program.keys().press(Key::typed('Y')).press(Key::function(10)).press(last);
    program.keys().press(Key::typed('Z'));
    waitForEnter(program.context);
    EXPECT_EQ(program.beeps(), 2);
    EXPECT_EQ(waitForKey(program.context), Key::typed('Z'));
  }
}

}  // namespace
}  // namespace qdn
