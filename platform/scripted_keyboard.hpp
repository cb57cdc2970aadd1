// The keyboard of the tests: a script of typed keys and idle stretches. When the script is used
// up, a wait (or a long run of empty polls) ends the scenario with ScriptEnded, so a test never
// hangs on a program that waits for more. Keys can also be held back for the next prompt: a
// work loop that only checks for Esc between records passes them by.
#pragma once

#include <deque>
#include <string_view>

#include "platform/keyboard.hpp"

namespace qdn::platform {

// Not a std::exception, so that no catch-all of a program mistakes it for an error.
struct ScriptEnded {};

class ScriptedKeyboard : public Keyboard {
 public:
  // Empty polls allowed after the script ends before the scenario is ended.
  static constexpr int pollsAfterEnd = 100000;
  // Checks that may pass a held key before the scenario is ended: a work loop over four full
  // stores checks tens of thousands of times.
  static constexpr int checksPastHeldKey = 1000000;

  // Typed characters, each as one key (CP437 bytes).
  ScriptedKeyboard& type(std::string_view text);
  ScriptedKeyboard& press(Key key);
  // Keys typed before the program looks: a flush of the keyboard that comes before them
  // discards them, as it discards a real type-ahead.
  ScriptedKeyboard& typeAhead(std::string_view text);
  // The next polls find no key: the user waits.
  ScriptedKeyboard& idle(int polls);
  // Keys the user types only when the program asks for one: a poll or a wait takes them, a
  // check between records (check) does not see them, so a selection pass does not eat the
  // answers meant for the prompts after it.
  ScriptedKeyboard& typeWhenAsked(std::string_view text);
  ScriptedKeyboard& pressWhenAsked(Key key);

  bool finished() const { return script_.empty(); }
  int emptyPolls() const { return emptyPolls_; }
  // Keys discarded by flushes, for tests that check type-ahead is dropped.
  int discarded() const { return discarded_; }

 protected:
  std::optional<Key> pollTyped() override;
  std::optional<Key> checkTyped() override;
  Key waitTyped() override;
  void discardTyped() override;

 private:
  struct Step {
    Key key;
    int idlePolls = 0;  // > 0: this many empty polls before the step is done
    bool ahead = false;  // typed ahead: a flush discards it
    bool held = false;   // typed when asked: a check passes it by
  };
  std::deque<Step> script_;
  int emptyPolls_ = 0;
  int pollsSinceEnd_ = 0;
  int checksPastHeld_ = 0;
  int discarded_ = 0;
};

}  // namespace qdn::platform
