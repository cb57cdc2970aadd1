// Date routines over the date work variables. A day number counts days so that consecutive
// dates have consecutive numbers; it is built from the calendar tables of the hand-over state.
// Dates read from files can hold anything, so every routine gives a defined result for any
// month, day, year or day number: a month that is not a whole number 1..12 counts as month 0,
// as a blank date's month does.
#include "frame/dates.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

#include "frame/numbers.hpp"

namespace qdn {

namespace {

// Characters start.. (counted from 1) of text, fewer or none past its end.
std::string_view middle(std::string_view text, std::size_t start, std::size_t count) {
  if (start > text.size()) return {};
  return text.substr(start - 1, count);
}

bool leapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

// A whole year within an int's range is tested in whole numbers (the remainders are the same);
// any other value, which only a damaged field gives, by the remainders of the doubles.
bool leapYear(double year) {
  if (year == std::floor(year) && std::fabs(year) < 1e9) return leapYear(static_cast<int>(year));
  return modulo(year, 4) == 0 && (modulo(year, 100) != 0 || modulo(year, 400) == 0);
}

int monthIndex(double month) {
  bool valid = month >= 1 && month <= 12 && month == std::floor(month);
  return valid ? static_cast<int>(month) : 0;
}

double dayNumberOfParts(const HandOverState& state, double month, double day, double year) {
  int m = monthIndex(month);
  double number = day + state.cumulativeDays[m] + 365 * year + wholePart(year * 0.25) -
                  wholePart(year / 100) + wholePart(year / 400) + 1;
  if (leapYear(year) && (m == 1 || m == 2)) number -= 1;
  return number;
}

// The day number of a month, day and year in whole numbers, as dayNumberOfParts counts it:
// every term is a whole number far inside a double's exact range, so the sum is the same.
double dayNumberOfWhole(const HandOverState& state, int month, int day, int year) {
  int m = month >= 1 && month <= 12 ? month : 0;
  int leapDay = leapYear(year) && (m == 1 || m == 2) ? 1 : 0;
  return day + state.cumulativeDays[static_cast<std::size_t>(m)] + 365.0 * year + year / 4 -
         year / 100 + year / 400 + 1 - leapDay;
}

// Month, day and year of a date text whose characters 1-2, 4-5 and 7-10 are all digits, as
// the programs write dates; anything else (blanks, a sign, a damaged field) gives nothing.
struct WholeDate {
  int month, day, year;
};
// The whole number of count digits from first, or -1 when one of them is not a digit; the
// text holds them all.
int digitsAt(std::string_view text, std::size_t first, std::size_t count) {
  int value = 0;
  for (std::size_t i = first; i < first + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

std::optional<WholeDate> plainDate(std::string_view text) {
  if (text.size() < 10) return std::nullopt;
  int month = digitsAt(text, 0, 2), day = digitsAt(text, 3, 2), year = digitsAt(text, 6, 4);
  if (month < 0 || day < 0 || year < 0) return std::nullopt;
  return WholeDate{month, day, year};
}

struct DateParts {
  double month, day, year;
};

// Days of the year before the month (1..13), counting February 29 of a leap year.
double daysBefore(const HandOverState& state, int month, bool leap) {
  return state.cumulativeDays[month] + (leap && month > 2 ? 1 : 0);
}

// The month of day t of the year: the loop ends at 13 at the latest, so the month is 1..12
// whatever the day number was.
int monthOfDay(const HandOverState& state, double dayOfYear, bool leap) {
  int m = 2;
  while (m < 13 && !(dayOfYear <= daysBefore(state, m, leap))) ++m;
  return m - 1;
}

DateParts partsOfDayNumber(const HandOverState& state, double number) {
  double year = wholePart(number * (1 / 365.2425));
  double firstDay = dayNumberOfParts(state, 1, 1, year);
  if (firstDay > number) {
    year -= 1;
    firstDay = dayNumberOfParts(state, 1, 1, year);
  }
  double dayOfYear = number - firstDay + 1;
  bool leap = leapYear(year);
  int month = monthOfDay(state, dayOfYear, leap);
  double day = dayOfYear - daysBefore(state, month, leap);
  if (day == 0) day = 1;
  return {static_cast<double>(month), day, year};
}

std::string twoDigits(Number value) {
  std::string text = numberText(value);
  return value >= 0 && value < 10 ? "0" + text : text;
}

std::string fourDigits(Number year) {
  std::string text = numberText(year);
  if (year >= 0 && text.size() < 4) text.insert(0, 4 - text.size(), '0');
  return text;
}

// Zeller's remainder as an index of dayName: 0 (and whatever else a damaged date gives) is 7.
int weekdayIndex(double remainder) {
  return remainder >= 1 && remainder < 7 ? static_cast<int>(remainder) : 7;
}

// Month-year form: "12-88" becomes "12-31-88", taking the month's days as in a common year.
void widenMonthYear(const HandOverState& state, std::string& text) {
  if (text.size() != 4 && text.size() != 5) return;
  int month = monthIndex(textToNumber(std::string_view(text).substr(0, 2)));
  if (month == 0) return;
  std::size_t keep = text.size() - 3;
  text = text.substr(0, keep) + "-" + std::to_string(state.monthDaysInt[month]) +
         text.substr(keep);
}

struct DateFields {
  std::string month, day, year;
  std::string joined() const { return month + "-" + day + "-" + year; }
};

// The shape: 6 to 10 characters, month and day of one or two characters, exactly two dashes.
std::optional<DateFields> splitAtDashes(std::string_view text) {
  constexpr auto none = std::string_view::npos;
  if (text.size() < 6 || text.size() > 10) return std::nullopt;
  std::size_t first = text.find('-');
  if (first != 1 && first != 2) return std::nullopt;
  std::size_t second = text.find('-', first + 1);
  if (second == none || (second - first != 2 && second - first != 3)) return std::nullopt;
  if (text.find('-', second + 1) != none) return std::nullopt;
  return DateFields{std::string(text.substr(0, first)),
                    std::string(text.substr(first + 1, second - first - 1)),
                    std::string(text.substr(second + 1))};
}

// A two-digit year is of the 1900s; the text carries the four digits from here on.
bool widenYear(DateFields& fields, std::string& text) {
  if (fields.year.size() == 2) {
    fields.year = "19" + fields.year;
    text = fields.joined();
  }
  return fields.year.size() == 4;
}

std::string withLeadingZero(const std::string& field) {
  return field.size() == 1 ? "0" + field : field;
}

// The checks after the month-year form, in their order; the first that fails ends them.
bool acceptDate(HandOverState& state, std::string& text) {
  std::optional<DateFields> fields = splitAtDashes(text);
  if (!fields) return false;
  double month = textToNumber(fields->month);
  if (month < 1 || month > 12) return false;
  if (!widenYear(*fields, text)) return false;
  double year = textToNumber(fields->year);
  if (year < 1850 || year > 2099) return false;
  if (leapYear(year)) state.monthDays[2] = 29;
  double day = textToNumber(fields->day);
  if (day < 1 || day > state.monthDays[monthIndex(month)]) return false;
  text = withLeadingZero(fields->month) + "-" + withLeadingZero(fields->day) + "-" + fields->year;
  return true;
}

}  // namespace

bool isLeapYear(int year) { return leapYear(year); }

bool hasFourDigitYear(std::string_view text) {
  double year = textToNumber(middle(text, 7, 4));
  return year >= 0 && year <= 9999;
}

void splitDateText(DateWork& date, std::string_view text) {
  date.dateMonth = toNumber(textToNumber(middle(text, 1, 2)));
  date.dateDay = toNumber(textToNumber(middle(text, 4, 2)));
  date.dateYear = hasFourDigitYear(text) ? toNumber(textToNumber(middle(text, 7, 4))) : 0;
}

void dayNumber(const HandOverState& state, DateWork& date) {
  date.dateNumber = dayNumberOfParts(state, date.dateMonth, date.dateDay, date.dateYear);
  date.dateIsLeap = leapYear(date.dateYear) ? 1 : 0;
}

void dateFromNumber(const HandOverState& state, DateWork& date) {
  DateParts parts = partsOfDayNumber(state, date.dateNumber);
  date.dateMonth = toNumber(parts.month);
  date.dateDay = toNumber(parts.day);
  date.dateYear = toNumber(parts.year);
}

void dayNumberText(const HandOverState& state, DateWork& date) {
  dateFromNumber(state, date);
  date.dateResultText =
      twoDigits(date.dateMonth) + "-" + twoDigits(date.dateDay) + "-" + fourDigits(date.dateYear);
}

void weekdayName(const HandOverState& state, DateWork& date, std::string_view text) {
  DateWork parts;
  splitDateText(parts, text);
  double month = parts.dateMonth, day = parts.dateDay, year = parts.dateYear;
  if (month > 2) {
    month -= 2;
  } else {
    month += 10;
    year -= 1;
  }
  double century = wholePart(year / 100), rest = year - 100 * century;
  double w = wholePart((13 * month - 1) / 5) + wholePart(rest / 4) + wholePart(century / 4) +
             day + rest - 2 * century + 77;
  date.weekdayText = state.dayName[weekdayIndex(w - 7 * wholePart(w / 7))];
}

void validateDate(HandOverState& state, DateWork& date, std::string& fieldText,
                  const std::function<void()>& beep) {
  date.dateError = 0;
  widenMonthYear(state, fieldText);
  if (!acceptDate(state, fieldText)) date.dateError = 1;
  state.monthDays[2] = 28;  // February holds 29 only during the check
  if (date.dateError == 1 && beep) beep();
}

void validateMonthDay(HandOverState& state, DateWork& date, std::string& fieldText,
                      const std::function<void()>& beep) {
  fieldText += "-1984";
  validateDate(state, date, fieldText, beep);
  fieldText.resize(std::min<std::size_t>(fieldText.size(), 5));
}

double dayNumberOf(const HandOverState& state, std::string_view dateText) {
  if (std::optional<WholeDate> whole = plainDate(dateText))
    return dayNumberOfWhole(state, whole->month, whole->day, whole->year);
  DateWork date;
  splitDateText(date, dateText);
  dayNumber(state, date);
  return date.dateNumber;
}

}  // namespace qdn
