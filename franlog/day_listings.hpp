// Menu items 4 to 6: the hand-over to the weekly and monthly reports, and the listings of the
// day files in the data directory, which show the user which days have a log and which have
// invoices.
#pragma once

#include <string>
#include <vector>

#include "frame/program_context.hpp"

namespace qdn::franlog {

inline constexpr std::size_t listedNames = 102;  // 17 rows of six

// The names in the order they are listed: names that are not a day's (MM-DD-YY.EXT) first, by
// name, then by date, YY read as 1950 to 2049; the latest listedNames of them.
std::vector<std::string> listingOrder(std::vector<std::string> names);

void listLogFiles(ProgramContext& context);
void listInvoiceFiles(ProgramContext& context);
// Hands over to FRANPRNT; does not return.
[[noreturn]] void startPeriodicReports(ProgramContext& context);

}  // namespace qdn::franlog
