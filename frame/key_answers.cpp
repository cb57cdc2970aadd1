/*
 * Reads one-key answers from the context's keyboard: both loops fetch keys through waitForKey and
 * return only on an accepted one, so a wrong key costs a beep and another wait.
 */
#include "frame/key_answers.hpp"

#include "frame/screen_frame.hpp"

namespace qdn {

platform::Key waitForKey(ProgramContext& context) { return context.keyboard().wait(); }

bool askYesNo(ProgramContext& context) {
  for (;;) {
    const platform::Key key = waitForKey(context);
    // Extended keys skip the switch and beep; so does a small y or n.
    if (!key.extended()) {
      switch (key.character) {
        case 'Y':
        case '1': return true;
        case 'N':
        case '2':
        case platform::keys::escape: return false;
        default: break;
      }
    }
    beep(context);
  }
}

void waitForEnter(ProgramContext& context) {
  for (;;) {
    const platform::Key key = waitForKey(context);
    if (!key.extended() &&
        (key.character == platform::keys::enter || key.character == platform::keys::escape))
      return;
    beep(context);
  }
}

}  // namespace qdn
