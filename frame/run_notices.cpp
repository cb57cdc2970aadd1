/*
 * Puts up two notices in pair 5 and goes back to pair 1 after each, so later output does not
 * inherit the notice's colour.
 */
#include "frame/run_notices.hpp"

#include "frame/pause_loop.hpp"
#include "frame/screen_frame.hpp"

namespace qdn {

void showLoadingNotice(ProgramContext& context) {
  // The trailing blanks overwrite whatever an earlier text left in columns 17 to 25.
  writeAt(context, 23, 1, "WAIT FOR LOADING         ", 5);
  setPair(context, 1);
}

void showNoCustomersFound(ProgramContext& context) {
  beep(context);
  setPair(context, 1);
  context.console().clear();
  writeAt(context, 1, 1, "NO CUSTOMERS FOUND FOR SPECIFIED CRITERIA!", 5);
  setPair(context, 1);
  pauseLoop(context, context.state.messagePause);
}

}  // namespace qdn
