// The figures of a day's log that are never typed: the totals of lines 10, 12, 18, 21 and 22,
// kept up to date as the lines they add up change; and the values a new day starts with.
#pragma once

#include <string_view>
#include <vector>

#include "franlog/day_figures.hpp"
#include "records/day_log.hpp"

namespace qdn::franlog {

// Lines 10 (total sales), 12 (cash to account for), 18 (pay-outs), 21 (cash accounted for)
// and 22 (over/short, to the cent).
bool isComputedLine(int line);
// The totals to bring up to date after line changed, in the order they depend on each other.
const std::vector<int>& dependentsOf(int line);
// Computes total line from the others and stores it with numberText. A total that is not a
// finite number throws ProgramError(overflow) and stores nothing.
void computeTotal(LogValues& values, int line);
// Every total that depends on line, in order.
void updateTotalsAfter(LogValues& values, int line);

// A new day: every line "0", the opening cash in lines 11 and 20, the day's figures in their
// lines, then every value to the cent. Its totals are made as the form shows its lines.
LogValues newDayValues(const DayFigures& figures, std::string_view openingCash);

}  // namespace qdn::franlog
