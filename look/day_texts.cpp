/*
 * Lists the days that end with a given date, counting on the calendar so that months and leap
 * years come out right.
 */
#include "look/day_texts.hpp"

#include <chrono>
#include <cstdio>

#include "look/field_values.hpp"

namespace qdn::look {

std::vector<std::string> daysUpTo(std::string_view todayText, int count) {
  using namespace std::chrono;
  // isDateOrBlank lets blanks through; the length and space tests turn them away, so stoi below
  // gets only digits.
  if (todayText.size() != 10 || todayText.find(' ') != std::string_view::npos ||
      !isDateOrBlank(todayText))
    return {};
  auto part = [&](std::size_t at, std::size_t n) {
    return std::stoi(std::string(todayText.substr(at, n)));
  };
  sys_days today{year{part(6, 4)} / month{static_cast<unsigned>(part(0, 2))} /
                 day{static_cast<unsigned>(part(3, 2))}};
  std::vector<std::string> days;
  // For 03-01-2024 and a count of 3 this gives 02-28, 02-29 and 03-01 of 2024.
  for (int k = count - 1; k >= 0; --k) {
    year_month_day date{today - std::chrono::days{k}};
    char text[16];
    std::snprintf(text, sizeof text, "%02u-%02u-%04d", static_cast<unsigned>(date.month()),
                  static_cast<unsigned>(date.day()), static_cast<int>(date.year()));
    days.emplace_back(text);
  }
  return days;
}

}  // namespace qdn::look
