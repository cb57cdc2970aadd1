// The pause loop that keeps a message on the screen: the programs count its rounds
// (messagePause of the hand-over state, or twice that). A round is a millisecond of the clock,
// and a pause never lasts more than a minute whatever the state holds.
#pragma once

#include "frame/program_context.hpp"

namespace qdn {

inline constexpr double pauseRoundMilliseconds = 1;
inline constexpr double longestPauseMilliseconds = 60000;

// Shows the screen, then waits for the rounds (none when not a positive number).
void pauseLoop(ProgramContext& context, double rounds);

}  // namespace qdn
