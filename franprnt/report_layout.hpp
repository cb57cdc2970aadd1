// The franchise reports as text, apart from the printer: a report is its title and subtitle for
// the page header and one or more sections, each begun on a page of its own under its heading
// lines. Pure, so that the layout can be read and checked without a printer.
#pragma once

#include <string>
#include <vector>

#include "franprnt/report_period.hpp"

namespace qdn::franprnt {

struct ReportSection {
  std::vector<std::string> headings;  // repeated under the header of every page of the section
  std::vector<std::string> lines;
};

struct FranchiseReport {
  std::string title;     // "WEEKLY FRANCHISE REPORT"
  std::string subtitle;  // the period
  std::vector<ReportSection> sections;
};

// One column per day and one for the week's total, a row per figure of the log.
FranchiseReport weeklyReport(const PeriodFigures& week);
// Page 1: a row per day of the month with the figures reviewed daily, the total and the average
// per logged day; then every figure of the log with its total and average.
FranchiseReport monthlyReport(const PeriodFigures& month, std::string_view monthText);

// The reports of the period the forms take: the logs read, the lines laid out.
FranchiseReport weekEndingReport(const HandOverState& state, std::string_view lastDay);
FranchiseReport monthReport(const HandOverState& state, std::string_view month);

}  // namespace qdn::franprnt
