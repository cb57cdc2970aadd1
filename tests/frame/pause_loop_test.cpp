/*
 * Runs pauseLoop on the headless clock: one round is one millisecond, held between 0 and 60000, so
 * 1e9 rounds pause for a minute and NaN not at all.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "frame/pause_loop.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

TEST(PauseLoop, RoundsAreMillisecondsUpToAMinute) {
  struct Case {
    double rounds;
    long milliseconds;
  };
  for (Case c : {Case{2000, 2000}, Case{0, 0}, Case{-5, 0}, Case{1e9, 60000},
                 Case{std::numeric_limits<double>::quiet_NaN(), 0}}) {
    testing::HeadlessProgram program;
    pauseLoop(program.context, c.rounds);
    EXPECT_EQ(program.headless.clock.paused().count(), c.milliseconds) << c.rounds;
    // The screen is shown once even when the pause is 0.
    EXPECT_EQ(program.headless.console.presents(), 1);
  }
}

}  // namespace
}  // namespace qdn
