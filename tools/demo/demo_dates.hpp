// Dates of the demo store, counted in days from today: the demo's "today" and the texts
// "MM-DD-YYYY" of the days around it, through the frame's own date helpers so that every date
// written reads back as the day it was made from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "frame/hand_over_state.hpp"

namespace qdn::demo {

class DemoCalendar {
 public:
  // today as "MM-DD-YYYY"; throws std::invalid_argument when it is not a date of 1850..2099.
  explicit DemoCalendar(std::string_view today);

  const std::string& todayText() const { return todayText_; }
  double todayNumber() const { return todayNumber_; }

  // The date text of day number n, and of today plus offset days (negative: earlier).
  std::string text(double n) const;
  std::string daysFromToday(int offset) const;
  double number(std::string_view dateText) const;
  // "MONDAY" .. "SUNDAY".
  std::string weekday(std::string_view dateText) const;
  int year() const;
  int month() const;
  // Today as the how-manyth day of its month and of its year, counted from 1.
  int dayOfMonth() const;
  int dayOfYear() const;

 private:
  HandOverState state_;
  std::string todayText_;
  double todayNumber_ = 0;
  // The texts of the days around today, made once each: most of mkdemo's time went there.
  mutable std::vector<std::string> texts_;
};

// "MM-DD-YY" + extension: the name of a day's invoice or log file.
std::string dayFileName(std::string_view dateText, std::string_view extension);

}  // namespace qdn::demo
