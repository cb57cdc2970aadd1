/*
 * Lists the dates of a week or a month and reads the day log of each into one PeriodFigures. Dates
 * are stepped as day numbers through the frame's date routines, so the week and month lists cross
 * a month's end without arithmetic of their own. readPeriod takes such a list and adds up its
 * logged days, and averageOf divides those totals by the count of logged days. The default week
 * end and the default month are worked out separately from today's date.
 */
#include "franprnt/report_period.hpp"

#include <cstdio>

#include "frame/dates.hpp"
#include "frame/numbers.hpp"

namespace qdn::franprnt {

namespace {

constexpr int daysLookedBack = 366;

std::string dateOfNumber(const HandOverState& state, double number) {
  DateWork date;
  date.dateNumber = number;
  dayNumberText(state, date);
  return date.dateResultText;
}

std::string weekdayOf(const HandOverState& state, std::string_view dateText) {
  DateWork date;
  weekdayName(state, date, dateText);
  return date.weekdayText;
}

}  // namespace

std::vector<std::string> weekEndingOn(const HandOverState& state, std::string_view lastDay) {
  double last = dayNumberOf(state, lastDay);
  std::vector<std::string> dates;
  for (int back = 6; back >= 0; --back) dates.push_back(dateOfNumber(state, last - back));
  return dates;
}

std::vector<std::string> daysOfMonth(const HandOverState& state, std::string_view month) {
  std::string first = std::string(month.substr(0, 2)) + "-01-" + std::string(month.substr(3));
  double number = dayNumberOf(state, first);
  std::vector<std::string> dates;
  // The loop stops at the first date whose month digits differ, so the length of the month comes
  // from the day numbers: "02-2024" ends at 03-01-2024, after 29 dates.
  for (std::string date = first; date.substr(0, 2) == first.substr(0, 2);
       date = dateOfNumber(state, ++number))
    dates.push_back(date);
  return dates;
}

PeriodFigures readPeriod(const HandOverState& state, const std::vector<std::string>& dates) {
  PeriodFigures period;
  period.days.reserve(dates.size());
  for (const std::string& date : dates) {
    ReportDay day{date, weekdayOf(state, date), readDayLog(state, date)};
    if (day.logged()) {
      ++period.loggedDays;
      for (int line = 1; line <= formLines; ++line)
        period.totals[static_cast<std::size_t>(line)] += logNumber(day.log.values, line);
    }
    period.days.push_back(std::move(day));
  }
  return period;
}

double averageOf(const PeriodFigures& period, int line) {
  if (period.loggedDays == 0) return 0;
  return period.totals[static_cast<std::size_t>(line)] / period.loggedDays;
}

std::string lastLoggedDayBefore(const HandOverState& state, double todayNumber) {
  for (int back = 1; back <= daysLookedBack; ++back) {
    std::string date = dateOfNumber(state, todayNumber - back);
    if (readDayLog(state, date).found == DayLog::Found::log) return date;
  }
  return dateOfNumber(state, todayNumber - 1);
}

std::string defaultMonth(std::string_view todayText) {
  int month = static_cast<int>(textToNumber(todayText.substr(0, 2)));
  int day = static_cast<int>(textToNumber(todayText.substr(3, 2)));
  int year = static_cast<int>(textToNumber(todayText.substr(6, 4)));
  // The month is lowered only when the day is within 1 to 7: 01-05-2024 gives "12-2023", while
  // 01-08-2024 skips the decrement and gives "01-2024".
  if (day <= 7 && --month == 0) {
    month = 12;
    --year;
  }
  char text[16];
  std::snprintf(text, sizeof text, "%02d-%04d", month, year);
  return text;
}

}  // namespace qdn::franprnt
