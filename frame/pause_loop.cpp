/*
 * Presents the screen before the clock pauses, and caps the wait before the cast, so even an
 * infinite count fits.
 */
#include "frame/pause_loop.hpp"

#include <algorithm>
#include <chrono>

namespace qdn {

void pauseLoop(ProgramContext& context, double rounds) {
  context.console().present();
  if (!(rounds > 0)) return;  // also NaN
  double milliseconds = std::min(rounds * pauseRoundMilliseconds, longestPauseMilliseconds);
  context.platform.clock.pause(std::chrono::milliseconds(static_cast<long>(milliseconds)));
}

}  // namespace qdn
