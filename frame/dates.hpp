// Dates: text "MM-DD-YYYY" in files and on screen, day numbers (doubles) to compute with.
// The routines work on the date work variables, as the programs' own code does.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "frame/hand_over_state.hpp"

namespace qdn {

struct DateWork {
  Number dateMonth = 0, dateDay = 0, dateYear = 0;
  double dateNumber = 0;
  Integer dateIsLeap = 0;
  Text dateResultText;
  Text weekdayText;
  Number dateError = 0;
};

bool isLeapYear(int year);

// Whether the year of a date text (characters 7-10) reads as a year of four digits, 0 to 9999:
// a damaged field can read as "-999" or "9E99", which no calendar holds.
bool hasFourDigitYear(std::string_view text);
// Month from characters 1-2, day from 4-5, year from 7-10 (text-to-number rule each). A year
// outside 0..9999 is refused: it counts as year 0, as a blank date's.
void splitDateText(DateWork& date, std::string_view text);
// dateNumber and dateIsLeap of dateMonth, dateDay, dateYear. A month outside 1..12 (a damaged
// date from a file) counts as month 0, like a blank date.
void dayNumber(const HandOverState& state, DateWork& date);
// dateMonth, dateDay, dateYear of dateNumber.
void dateFromNumber(const HandOverState& state, DateWork& date);
// dateResultText = "MM-DD-YYYY" of dateNumber.
void dayNumberText(const HandOverState& state, DateWork& date);
// weekdayText = the day's name ("MONDAY" .. "SUNDAY") of a date text.
void weekdayName(const HandOverState& state, DateWork& date, std::string_view text);

// Checks and normalises a typed date in fieldText; dateError = 1 and a beep when it is not a
// date from 1850 to 2099. February of monthDays holds 29 only during the check.
void validateDate(HandOverState& state, DateWork& date, std::string& fieldText,
                  const std::function<void()>& beep);
// The same for "MM-DD" (checked as a day of 1984, a leap year).
void validateMonthDay(HandOverState& state, DateWork& date, std::string& fieldText,
                      const std::function<void()>& beep);

// Shorthand for code that only needs the number of a date text.
double dayNumberOf(const HandOverState& state, std::string_view dateText);

}  // namespace qdn
