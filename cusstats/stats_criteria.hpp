// The criteria as the program starts, and the few readings of them that the form, the pass and
// the reports share.
#pragma once

#include "cusstats/stats_program.hpp"

namespace qdn::cusstats {

// The highest numbers from KEYS.FIL (which must be open), tomorrowText, then the defaults of
// both tables; the report options have not been seen.
void startStatsProgram(ProgramContext& context, StatsProgram& program);

// The store of entry 1 as a number: 1..4, 0 for "A" (all stores) or anything else.
int chosenStore(const StatsProgram& program);
// The highest customer number of store 1..4; 0 for any other number.
int highestOfStore(const StatsProgram& program, int store);
// Entry 4 held to 1..5.
int chosenStatistic(const StatsProgram& program);
// Entry 5: A, B or C (anything else is C).
Period chosenPeriod(const StatsProgram& program);
// An entry of either table read as a number.
double numberOf(const Text& text);

}  // namespace qdn::cusstats
