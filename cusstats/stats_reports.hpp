// The printed reports of a statistics run, in one printer job: the top and bottom lists from
// the sorted work file, the customer profile, the city profile and the chart of dates by month.
// Each ends with "End of Report." and a form feed. Esc at the readiness screen or between lines
// throws ReportAbandoned and nothing more is sent.
#pragma once

#include "cusstats/stats_program.hpp"

namespace qdn::cusstats {

void printStatisticsReport(ProgramContext& context, StatsProgram& program);

}  // namespace qdn::cusstats
