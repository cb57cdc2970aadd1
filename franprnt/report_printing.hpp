// A franchise report on paper: the printer check, condensed print at 132 columns with the
// station's printer codes, every section on pages of its own under the page header, Esc and H
// between lines as in every report. Abandoning throws ReportAbandoned.
#pragma once

#include "frame/program_context.hpp"
#include "franprnt/report_layout.hpp"

namespace qdn::franprnt {

void printFranchiseReport(ProgramContext& context, const FranchiseReport& report);

// The report's lines to the printer, from the set-up codes to the closing block; what
// printFranchiseReport runs after the printer check.
void writeFranchiseReport(ProgramContext& context, const FranchiseReport& report);

}  // namespace qdn::franprnt
