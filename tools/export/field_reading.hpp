// The strict readings of a field's bytes that both ways of writing a field use: the cells
// (export_cells.cpp) and the CSV sheet's fields written straight from the bytes (csv_straight.hpp).
// Inline, so that the straight path, which runs them millions of times a customer export,
// gets them specialised for its kind; the rules live only here.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace qdn::exporting::reading {

inline bool isBlankByte(char c) { return c == ' ' || c == '\0'; }

// Eight blanks at a time first: most of a record's bytes are the blanks after its values.
inline bool isEightBlanks(const char* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, sizeof word);
  return word == 0x2020202020202020;
}

// Blanks (and zero bytes) at both ends dropped.
inline std::string_view trimmedView(std::string_view text) {
  std::size_t first = 0, last = text.size();
  while (last - first >= 8 && isEightBlanks(text.data() + last - 8)) last -= 8;
  while (last > first && isBlankByte(text[last - 1])) --last;
  while (first < last && isBlankByte(text[first])) ++first;
  return text.substr(first, last - first);
}

inline bool isDigit(char c) { return c >= '0' && c <= '9'; }

// An optional minus, then digits with at most one point: at most maxDigits digits and at most
// maxDecimals of them after the point. The digits as one whole number, the count after the point
// (0 without one).
struct PlainDigits {
  bool negative = false;
  long long digits = 0;
  int decimals = 0;
};
inline bool readPlainDigits(std::string_view text, int maxDigits, int maxDecimals,
                            PlainDigits& read) {
  read = {};
  read.negative = !text.empty() && text.front() == '-';
  if (read.negative) text.remove_prefix(1);
  int count = 0, decimals = -1;
  for (char c : text) {
    if (c == '.' && decimals < 0) {
      decimals = 0;
    } else if (isDigit(c) && count < maxDigits && decimals < maxDecimals) {
      read.digits = read.digits * 10 + (c - '0');
      ++count;
      if (decimals >= 0) ++decimals;
    } else {
      return false;
    }
  }
  read.decimals = decimals < 0 ? 0 : decimals;
  return count > 0;
}

// Up to 12 digits, at most `places` of them after the point: the number in units of
// 1/10^places, read without rounding. Twelve digits keep every step below exact in a double.
inline bool readUnits(std::string_view text, int places, long long& units) {
  PlainDigits read;
  if (!readPlainDigits(text, 12, places, read)) return false;
  for (int d = read.decimals; d < places; ++d) read.digits *= 10;
  units = read.negative ? -read.digits : read.digits;
  return true;
}

inline int twoDigits(const char* text) { return (text[0] - '0') * 10 + (text[1] - '0'); }

// The one non-inline step: whether a year has a February 29.
bool hasLeapDay(int year);

// "MM-DD-YYYY" exactly (no blanks) of a day that exists, February 29 only in leap years.
inline bool readDateText(std::string_view text, int& year, int& month, int& day) {
  if (text.size() != 10) return false;
  const char* t = text.data();
  if (t[2] != '-' || t[5] != '-') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (!isDigit(t[i])) return false;
  month = twoDigits(t);
  day = twoDigits(t + 3);
  year = twoDigits(t + 6) * 100 + twoDigits(t + 8);
  static constexpr signed char monthDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12 || day < 1 || year < 1) return false;
  if (day <= monthDays[month - 1]) return true;
  return month == 2 && day == 29 && hasLeapDay(year);
}

// A date of zeros ("00-00-0000"): an item not yet back, no date at all.
inline bool isZeroDate(std::string_view text) {
  for (char c : text)
    if (c != '0' && c != '-') return false;
  return true;
}

}  // namespace qdn::exporting::reading
