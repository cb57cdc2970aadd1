/*
 * Checks the rules of the keyboard layer through ScriptedKeyboard, which plays typed keys,
 * type-ahead and idle stretches from a script. Queued keys are handed out before typed ones and
 * are not touched by the lock keys. wait goes on to the next key, whereas poll and check may come
 * back empty. A script that has run out ends in ScriptEnded, so a test cannot hang.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/scripted_keyboard.hpp"

namespace qdn::platform {
namespace {

TEST(Keyboard, QueuedKeysReplaceTheTypeAheadAndComeBeforeTypedOnes) {
  ScriptedKeyboard keyboard;
  keyboard.typeAhead("zz").type("q");
  std::vector<Key> keys{Key::typed('A'), Key::function(1), Key::typed(13)};
  keyboard.queue(keys);
  // Only the two z keys count as discarded; the q was scripted as typed later and is still
  // delivered after the queue.
  EXPECT_EQ(keyboard.discarded(), 2);
  EXPECT_EQ(keyboard.poll(), Key::typed('A'));
  EXPECT_EQ(keyboard.poll(), Key::function(1));
  EXPECT_EQ(keyboard.wait(), Key::typed(13));
  EXPECT_EQ(keyboard.wait(), Key::typed('q'));
}

TEST(Keyboard, OnlyFifteenQueuedKeysFit) {
  ScriptedKeyboard keyboard;
  std::vector<Key> keys(20, Key::typed('x'));
  // Index 14 is the fifteenth key, so finding the L there shows that the first fifteen are kept
  // and the last five dropped.
  keys[14] = Key::typed('L');
  keyboard.queue(keys);
  int count = 0;
  while (auto key = keyboard.poll()) {
    ++count;
    if (count == 15) {
      EXPECT_EQ(*key, Key::typed('L'));
    }
  }
  EXPECT_EQ(count, 15);
}

TEST(Keyboard, FlushDropsQueuedAndTypedAheadKeysButNotLaterTyping) {
  ScriptedKeyboard keyboard;
  keyboard.typeAhead("abc").type("d");
  std::vector<Key> keys{Key::typed('Q')};
  keyboard.queue(keys);
  keyboard.flush();
  EXPECT_EQ(keyboard.wait(), Key::typed('d'));
}

TEST(Keyboard, CapsLockInvertsTheCaseOfTypedLettersOnly) {
  ScriptedKeyboard keyboard;
  keyboard.type("aZ1").press(Key::function(3));
  // Set after the script was written, yet it still affects the letters: case is inverted when a
  // key is fetched, not when it is scripted.
  keyboard.setLockKeys();
  EXPECT_TRUE(keyboard.numLock());
  EXPECT_EQ(keyboard.wait(), Key::typed('A'));
  EXPECT_EQ(keyboard.wait(), Key::typed('z'));
  EXPECT_EQ(keyboard.wait(), Key::typed('1'));
  EXPECT_EQ(keyboard.wait(), Key::function(3));
}

TEST(Keyboard, QueuedKeysAreNotChangedByCapsLock) {
  ScriptedKeyboard keyboard;
  keyboard.setLockKeys();
  std::vector<Key> keys{Key::typed('a')};
  keyboard.queue(keys);
  EXPECT_EQ(keyboard.poll(), Key::typed('a'));
}

TEST(Keyboard, CheckFindsQueuedAndTypedKeysWithoutShowingTheScreen) {
  ScriptedKeyboard keyboard;
  int shown = 0;
  keyboard.setBeforeWait([&] { ++shown; });
  keyboard.idle(1).type("e");
  std::vector<Key> keys{Key::typed('Q')};
  keyboard.queue(keys);
  keyboard.setLockKeys();
  EXPECT_EQ(keyboard.check(), Key::typed('Q'));
  // The idle step is used up here, after the queued Q and before the scripted e, which Caps Lock
  // turns into E.
  EXPECT_FALSE(keyboard.check());
  EXPECT_EQ(keyboard.check(), Key::typed('E'));
  EXPECT_EQ(shown, 0);
  // Unlike check, poll runs the before-wait callback, even when it finds no key.
  EXPECT_FALSE(keyboard.poll());
  EXPECT_EQ(shown, 1);
}

// A look for a key takes one look of the backend and leaves the key, as typed with the lock
// keys, for the next check or wait.
TEST(Keyboard, KeyWaitingLeavesTheKeyForTheNextCheck) {
  ScriptedKeyboard keyboard;
  keyboard.idle(1).type("eh");
  keyboard.setCapsLock(true);
  EXPECT_FALSE(keyboard.keyWaiting());
  EXPECT_TRUE(keyboard.keyWaiting());
  EXPECT_TRUE(keyboard.keyWaiting());
  // The e was already fetched by keyWaiting with Caps Lock on, so it stays E, while the h is
  // fetched after this and stays lower case.
  keyboard.setCapsLock(false);
  EXPECT_EQ(keyboard.check(), Key::typed('E'));
  EXPECT_TRUE(keyboard.keyWaiting());
  EXPECT_EQ(keyboard.wait(), Key::typed('h'));
  std::vector<Key> queued{Key::typed('q')};
  keyboard.queue(queued);
  EXPECT_TRUE(keyboard.keyWaiting());
  EXPECT_EQ(keyboard.poll(), Key::typed('q'));
}

// The number is the code less 58: F1 is 59 - 58 = 1, and Alt-1 has code 120, giving 62.
TEST(Keyboard, KeyNumbersOfExtendedKeys) {
  EXPECT_EQ(Key::function(1).code, 59);
  EXPECT_EQ(Key::function(10).number(), 10);
  EXPECT_EQ(Key::altDigit(1).number(), 62);
  EXPECT_EQ(Key::altDigit(0).number(), 71);
  EXPECT_EQ(Key::extendedKey(Key::leftCode).number(), 17);
  EXPECT_EQ(Key::extendedKey(Key::rightCode).number(), 19);
}

TEST(ScriptedKeyboard, IdleStretchesGiveEmptyPollsAndAWaitSkipsThem) {
  ScriptedKeyboard keyboard;
  keyboard.idle(3).type("x").idle(5).type("y");
  EXPECT_FALSE(keyboard.poll());
  EXPECT_FALSE(keyboard.poll());
  EXPECT_FALSE(keyboard.poll());
  EXPECT_EQ(keyboard.poll(), Key::typed('x'));
  EXPECT_EQ(keyboard.wait(), Key::typed('y'));
  // Only the three polls that came back empty are counted; the idle stretch of five that wait
  // skipped adds nothing.
  EXPECT_EQ(keyboard.emptyPolls(), 3);
}

TEST(ScriptedKeyboard, AUsedUpScriptEndsTheScenario) {
  ScriptedKeyboard keyboard;
  EXPECT_THROW(keyboard.wait(), ScriptEnded);
  ScriptedKeyboard polling;
  // Polling may come back empty for a while before the exception, so the loop runs until it is
  // thrown instead of fixing a number of polls.
  EXPECT_THROW(
      {
        for (;;) polling.poll();
      },
      ScriptEnded);
}

}  // namespace
}  // namespace qdn::platform
