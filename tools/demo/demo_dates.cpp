/*
 * Converts between day numbers and date texts around a fixed today, leaving the calendar
 * arithmetic to the frame's helpers. The constructor sets up the shared state and checks today
 * before anything else uses it. Texts near today are then kept in a cache that const calls fill,
 * so one calendar must not be used from several threads without a lock.
 */
#include "tools/demo/demo_dates.hpp"

#include <cmath>
#include <stdexcept>

#include "frame/dates.hpp"
#include "frame/numbers.hpp"

namespace qdn::demo {

DemoCalendar::DemoCalendar(std::string_view today) : todayText_(today) {
  initHandOverState(state_);
  todayNumber_ = number(today);
  // Only a real date survives the round trip: 02-30-1990 comes back as another day.
  bool inRange = today.size() == 10 && today.substr(6) >= "1850" && today.substr(6) <= "2099";
  // The length is tested first, so substr(6) is reached only on ten characters.
  if (!inRange || text(todayNumber_) != today)
    throw std::invalid_argument("not a date MM-DD-YYYY of 1850 to 2099: " + std::string(today));
}

namespace {

// The cache spans the birth dates of the oldest customers to the longest membership ahead.
constexpr double cachedBefore = 40000, cachedAfter = 1000;

std::string textOf(const HandOverState& state, double n) {
  DateWork date;
  date.dateNumber = n;
  dayNumberText(state, date);
  return date.dateResultText;
}

}  // namespace

std::string DemoCalendar::text(double n) const {
  // Today itself sits at offset 40000.
  double offset = n - (todayNumber_ - cachedBefore);
  // Days outside the cache and fractional day numbers are converted directly.
  if (offset < 0 || offset > cachedBefore + cachedAfter || offset != std::floor(offset))
    return textOf(state_, n);
  // Allocated on first use; the +1 makes room for both end days. An empty entry means not yet
  // made.
  if (texts_.empty()) texts_.resize(static_cast<std::size_t>(cachedBefore + cachedAfter) + 1);
  std::string& text = texts_[static_cast<std::size_t>(offset)];
  if (text.empty()) text = textOf(state_, n);
  return text;
}

std::string DemoCalendar::daysFromToday(int offset) const { return text(todayNumber_ + offset); }

double DemoCalendar::number(std::string_view dateText) const {
  return dayNumberOf(state_, dateText);
}

std::string DemoCalendar::weekday(std::string_view dateText) const {
  DateWork date;
  weekdayName(state_, date, dateText);
  return date.weekdayText;
}

int DemoCalendar::year() const { return static_cast<int>(textToNumber(todayText_.substr(6))); }
int DemoCalendar::month() const { return static_cast<int>(textToNumber(todayText_.substr(0, 2))); }
int DemoCalendar::dayOfMonth() const {
  return static_cast<int>(textToNumber(todayText_.substr(3, 2)));
}
int DemoCalendar::dayOfYear() const {
  // The +1 makes January 1 day 1.
  return static_cast<int>(todayNumber_ - number("01-01-" + todayText_.substr(6)) + 1);
}

std::string dayFileName(std::string_view dateText, std::string_view extension) {
  // 03-15-1994 with .DAT gives 03-15-94.DAT; the text must have all ten characters.
  return std::string(dateText.substr(0, 6)) + std::string(dateText.substr(8, 2)) +
         std::string(extension);
}

}  // namespace qdn::demo
