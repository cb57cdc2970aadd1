/*
 * Tells whether stored text is a proper number or date by testing its characters. Blank text
 * passes each of the three public tests. The date tests share isMonthDay, which reads fixed places
 * and so counts on its callers to check the length first.
 */
#include "look/field_values.hpp"

#include "frame/dates.hpp"

namespace qdn::look {

namespace {

bool isBlank(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

int twoDigits(std::string_view text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// "MM-DD" of a month and a day it can have (February 29 in a leap year when the year is known).
bool isMonthDay(std::string_view text, int year) {
  if (!isDigit(text[0]) || !isDigit(text[1]) || text[2] != '-' || !isDigit(text[3]) ||
      !isDigit(text[4]))
    return false;
  // Indexed by month from 1; February has 29 here, and the year decides below.
  static constexpr int longest[13] = {0, 31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  int month = twoDigits(text), day = twoDigits(text.substr(3));
  if (month < 1 || month > 12 || day < 1 || day > longest[month]) return false;
  return !(month == 2 && day == 29 && year != 0 && !isLeapYear(year));
}

}  // namespace

bool readsAsNumber(std::string_view text) {
  std::size_t i = 0, n = text.size();
  while (i < n && text[i] == ' ') ++i;
  if (i == n) return true;
  if (text[i] == '-') ++i;
  bool digits = false, point = false;
  for (; i < n && text[i] != ' '; ++i) {
    if (isDigit(text[i])) {
      digits = true;
    } else if (text[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is needed, so "-" and "." fail while "5." passes; "12 34" fails on what
  // follows the blank.
  return digits && isBlank(text.substr(i));
}

bool isDateOrBlank(std::string_view text) {
  if (isBlank(text)) return true;
  if (text.size() < 10 || !isBlank(text.substr(10)) || text[5] != '-') return false;
  for (int k = 6; k < 10; ++k)
    if (!isDigit(text[static_cast<std::size_t>(k)])) return false;
  int year = twoDigits(text.substr(6)) * 100 + twoDigits(text.substr(8));
  return year >= 1850 && year <= 2099 && isMonthDay(text, year);
}

bool isMonthDayOrBlank(std::string_view text) {
  if (isBlank(text)) return true;
  // Year 0 means not known, so "02-29" passes here, while "02-29-2023" goes on to the full date
  // test and fails.
  if (text.size() >= 5 && isBlank(text.substr(5))) return isMonthDay(text, 0);
  return isDateOrBlank(text);
}

}  // namespace qdn::look
