// The days a report covers and what their logs hold. Every log of the period is read once,
// through the reading that changes nothing; the totals add up the logged days only, in double
// precision, so that a month of takings keeps its cents.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "frame/program_context.hpp"
#include "records/day_log.hpp"

namespace qdn::franprnt {

struct ReportDay {
  std::string date;     // MM-DD-YYYY
  std::string weekday;  // "MONDAY"
  DayLog log;

  bool logged() const { return log.found == DayLog::Found::log; }
  bool unreadable() const {
    return log.found == DayLog::Found::tooShort || log.found == DayLog::Found::notAFile;
  }
};

struct PeriodFigures {
  std::vector<ReportDay> days;
  std::array<double, formLines + 1> totals{};  // line i over the logged days; [0] unused
  int loggedDays = 0;
};

// The seven dates that end on lastDay, oldest first.
std::vector<std::string> weekEndingOn(const HandOverState& state, std::string_view lastDay);
// Every date of the month "MM-YYYY".
std::vector<std::string> daysOfMonth(const HandOverState& state, std::string_view month);

PeriodFigures readPeriod(const HandOverState& state, const std::vector<std::string>& dates);

// Line i's total over the logged days divided by their number; 0 when none is logged.
double averageOf(const PeriodFigures& period, int line);

// The week's default last day: the last day before today that has a log, else yesterday,
// looking back a year at most.
std::string lastLoggedDayBefore(const HandOverState& state, double todayNumber);
// The month's default: the month before today's in the first week of a month, else today's.
std::string defaultMonth(std::string_view todayText);

}  // namespace qdn::franprnt
