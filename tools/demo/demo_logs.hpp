// Franchise day logs, MM-DD-YY.LOG, for every day before today that has invoices, as FRANLOG
// leaves them once the manager has closed a day (today is still open): the figures proposed from that day's invoice file, the cash
// count and pay-outs typed in, the totals computed, lines 41 to 50 "0".
#pragma once

#include <array>
#include <string>

#include "frame/hand_over_state.hpp"
#include "tools/demo/demo_invoices.hpp"

namespace qdn::demo {

inline constexpr int logLines = 50;
inline constexpr int loggedDays = 13;  // the days before today: all that have invoices

// The figures a new log of the day is proposed from its invoices: log line i is entry i
// (lines 1, 2, 3, 4, 6, 7, 9, 23, 26, 27, 31, 36; the others 0), before any rounding.
std::array<Number, logLines + 1> proposedFigures(const InvoiceDay& day);

void writeLog(const std::string& directory, const InvoiceDay& day, DemoRandom random);

}  // namespace qdn::demo
