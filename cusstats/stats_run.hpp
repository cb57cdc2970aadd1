// The Esc action that prints: the pass over the customer files, the sort of the ranking keys
// when lists are asked for, then the reports in one printer run. Every way out (printed, Esc at
// any step, nobody selected) comes back to page 1 of the form.
#pragma once

#include "cusstats/stats_program.hpp"

namespace qdn::cusstats {

void printCustomerStatistics(ProgramContext& context, StatsProgram& program);

}  // namespace qdn::cusstats
