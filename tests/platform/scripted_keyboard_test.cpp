// Keys held for the next prompt: a work loop that checks for Esc between records passes them
// by, and the prompt after it takes them.
#include <gtest/gtest.h>

#include "platform/scripted_keyboard.hpp"

namespace qdn::platform {
namespace {

TEST(ScriptedKeyboard, HeldKeysWaitForAPollOrAWait) {
  ScriptedKeyboard keyboard;
  keyboard.typeWhenAsked("ab").pressWhenAsked(Key::function(2));
  // No check uses up a held key: the 'a' is still there for the wait below.
  for (int record = 0; record < 1000; ++record) EXPECT_FALSE(keyboard.check());
  EXPECT_EQ(keyboard.wait(), Key::typed('a'));
  // Taking 'a' does not release 'b'; each held key needs a wait or a poll of its own.
  EXPECT_FALSE(keyboard.check());
  EXPECT_EQ(keyboard.poll(), Key::typed('b'));
  EXPECT_EQ(keyboard.wait(), Key::function(2));
  EXPECT_TRUE(keyboard.finished());
  EXPECT_EQ(keyboard.emptyPolls(), 0);
}

TEST(ScriptedKeyboard, KeysTypedBeforeAHeldOneAreCheckedAsEver) {
  ScriptedKeyboard keyboard;
  // The two idle steps answer the first two checks and Esc the third; the held Enter then keeps
  // back the 'h' behind it until the wait takes it.
  keyboard.idle(2).type("\x1b").typeWhenAsked("\r").type("h");
  EXPECT_FALSE(keyboard.check());
  EXPECT_FALSE(keyboard.check());
  EXPECT_EQ(keyboard.check(), Key::typed(27));
  EXPECT_FALSE(keyboard.check());
  EXPECT_EQ(keyboard.wait(), Key::typed('\r'));
  EXPECT_EQ(keyboard.check(), Key::typed('h'));
}

TEST(ScriptedKeyboard, AFlushKeepsHeldKeysAndCapsLockAppliesToThem) {
  ScriptedKeyboard keyboard;
  keyboard.typeAhead("x").typeWhenAsked("t");
  // Caps Lock goes on after 't' was queued and still makes it 'T'.
  keyboard.setLockKeys();
  keyboard.flush();
  EXPECT_EQ(keyboard.discarded(), 1);
  EXPECT_EQ(keyboard.wait(), Key::typed('T'));
}

TEST(ScriptedKeyboard, AProgramThatOnlyChecksPastAHeldKeyEndsTheScenario) {
  ScriptedKeyboard keyboard;
  keyboard.typeWhenAsked("q");
  // Only ScriptEnded can end this loop, and it must come later than the 1000 checks the first test
  // makes.
  EXPECT_THROW(
      {
        for (;;) keyboard.check();
      },
      ScriptEnded);
}

}  // namespace
}  // namespace qdn::platform
