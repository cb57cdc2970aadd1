// The foot of a report: the days without a log, the logs that could not be read (left as they
// are and counted in no total), and how many days the totals cover.
#pragma once

#include <string>
#include <vector>

#include "franprnt/report_period.hpp"

namespace qdn::franprnt {

// Lines of at most `width` characters.
std::vector<std::string> footerLines(const PeriodFigures& period, int width);

}  // namespace qdn::franprnt
