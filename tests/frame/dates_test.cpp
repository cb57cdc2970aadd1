// Day numbers, date texts, weekdays and the checking of typed dates, against the calendar of
// the standard library where one is at hand.
#include "frame/dates.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "frame/numbers.hpp"

namespace qdn {
namespace {

using namespace std::chrono;

// Day numbers run 366 days ahead of the proleptic Gregorian ordinal (01-01-0001 = 1), which is
// 719163 at 01-01-1970.
constexpr double dayNumberOfEpoch = 719163 + 366;

std::string twoDigits(unsigned value) { return (value < 10 ? "0" : "") + std::to_string(value); }

std::string dateText(year_month_day date) {
  return twoDigits(static_cast<unsigned>(date.month())) + "-" +
         twoDigits(static_cast<unsigned>(date.day())) + "-" +
         std::to_string(static_cast<int>(date.year()));
}

// Monday is 1 in dayName, Sunday 7.
unsigned dayNameIndex(sys_days day) { return weekday(day).iso_encoding(); }

class Dates : public ::testing::Test {
 protected:
  Dates() { initHandOverState(state); }

  std::string textOfNumber(double number) {
    date.dateNumber = number;
    dayNumberText(state, date);
    return date.dateResultText;
  }

  HandOverState state;
  DateWork date;
};

TEST_F(Dates, ShouldTellLeapYearsByTheGregorianRule) {
  for (int year : {1988, 2000, 1600, 1984, 0, -4}) EXPECT_TRUE(isLeapYear(year)) << year;
  for (int year : {1989, 1900, 2100, 1850, -1}) EXPECT_FALSE(isLeapYear(year)) << year;
}

TEST_F(Dates, ShouldSplitMonthDayAndYearByPosition) {
  struct Case {
    std::string text;
    Number month, day, year;
  };
  const Case cases[] = {
      {"12-25-1988", 12, 25, 1988},
      {"1-5-90", 1, -9, 0},  // positions, not dashes: characters 4-5 hold "-9"
      {"12-2", 12, 2, 0},
      {"", 0, 0, 0},
      {"          ", 0, 0, 0},
      {"AB-CD-EFGH", 0, 0, 0},
      {"1 -0 -1 99", 1, 0, 199},
  };
  for (const auto& c : cases) {
    splitDateText(date, c.text);
    EXPECT_EQ(date.dateMonth, c.month) << c.text;
    EXPECT_EQ(date.dateDay, c.day) << c.text;
    EXPECT_EQ(date.dateYear, c.year) << c.text;
  }
}

// A year no calendar of four digits holds (a damaged field) is refused: it reads as year 0, the
// blank date's, so no count built on it leaves the range of the others.
TEST_F(Dates, ShouldRefuseYearsOutsideFourDigits) {
  struct Case {
    std::string text;
    bool fourDigits;
  };
  const Case cases[] = {
      {"06-15-0000", true},  {"06-15-9999", true},  {"06-15-1990", true},  {"06-15-    ", true},
      {"06-15-9E99", false}, {"06-15-1E30", false}, {"06-15--999", false}, {"06-15-1E04", false},
      {"06-15--1E9", false}, {"06-15-  -1", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(hasFourDigitYear(c.text), c.fourDigits) << c.text;
    splitDateText(date, c.text);
    Number read = date.dateYear;
    EXPECT_EQ(read, c.fourDigits ? static_cast<Number>(textToNumber(c.text.substr(6))) : 0)
        << c.text;
    double number = dayNumberOf(state, c.text);
    EXPECT_GE(number, dayNumberOf(state, "01-01-0000")) << c.text;
    EXPECT_LE(number, dayNumberOf(state, "12-31-9999")) << c.text;
  }
}

TEST_F(Dates, ShouldNumberTheSpecifiedDates) {
  EXPECT_EQ(dayNumberOf(state, "03-01-2000") - dayNumberOf(state, "02-29-2000"), 1);
  EXPECT_EQ(dayNumberOf(state, "01-01-2000") - dayNumberOf(state, "12-31-1999"), 1);
  EXPECT_EQ(dayNumberOf(state, "01-01-0001"), 367);
  splitDateText(date, "02-10-1988");
  dayNumber(state, date);
  EXPECT_EQ(date.dateIsLeap, 1);
  splitDateText(date, "02-10-1989");
  dayNumber(state, date);
  EXPECT_EQ(date.dateIsLeap, 0);
}

// The whole range the programs accept: every date survives the trip to its number and back,
// consecutive days have consecutive numbers, and every weekday is right.
TEST_F(Dates, ShouldCarryEveryDateFrom1850To2099ThroughItsDayNumber) {
  const sys_days first{year{1850} / January / 1}, last{year{2099} / December / 31};
  double previous = dayNumberOf(state, "12-31-1849");
  for (sys_days day = first; day <= last; day += days{1}) {
    std::string text = dateText(year_month_day{day});
    double number = dayNumberOf(state, text);
    ASSERT_EQ(number, previous + 1) << text;
    ASSERT_EQ(number, static_cast<double>(day.time_since_epoch().count()) + dayNumberOfEpoch)
        << text;
    ASSERT_EQ(textOfNumber(number), text);
    weekdayName(state, date, text);
    ASSERT_EQ(date.weekdayText, state.dayName[dayNameIndex(day)]) << text;
    previous = number;
  }
}

// dayNumberOf takes whole-number arithmetic for dates of plain digits: it must give the day
// number that splitting the text and numbering its parts gives, for every such date (month 00
// and 13 to 99, day 00 to 99, year 0000 to 9999) and for the texts that leave the quick path.
double numberBySplitting(const HandOverState& state, std::string_view text) {
  DateWork work;
  splitDateText(work, text);
  dayNumber(state, work);
  return work.dateNumber;
}

TEST_F(Dates, ShouldNumberPlainDatesAsSplittingDoes) {
  const std::string texts[] = {
      "01-01-0000", "02-29-0000", "12-31-9999", "00-00-0000",  "13-01-1990", "99-99-9999",
      "02-29-1900", "02-29-2000", "03-01-2100", "01-15-1600",  "06-15-1990", "06-15-1990XYZ",
      "06/15/1990", "06151-1990", " 6-15-1990", "6-15-1990 ",  "06- 5-1990", "06-15- 990",
      "06-15-199 ", "-6-15-1990", "06-15--990", "06-15-19.0",  "06-15-1E30", "0A-15-1990",
      "06-15-199",  "",           "          ", "06-15-1990 ",
  };
  for (const auto& text : texts)
    EXPECT_EQ(dayNumberOf(state, text), numberBySplitting(state, text)) << "[" << text << "]";
  for (int year : {0, 1, 4, 99, 100, 400, 1849, 1900, 1988, 1999, 2000, 2024, 2100, 9999}) {
    for (int month = 0; month <= 99; ++month) {
      for (int day = 0; day <= 99; day += 7) {
        char text[16];
        std::snprintf(text, sizeof text, "%02d-%02d-%04d", month, day, year);
        ASSERT_EQ(dayNumberOf(state, text), numberBySplitting(state, text)) << text;
      }
    }
  }
}

// Random date fields: ten characters of digits with now and then a blank, a sign, a point, a
// letter or a slash, so that both paths are taken.
TEST_F(Dates, ShouldNumberRandomDateFieldsAsSplittingDoes) {
  std::mt19937 random(1985);
  const std::string alphabet = "01234567890123456789012345678901234567890123456789 -./+E";
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::uniform_int_distribution<int> width(8, 12);
  for (int n = 0; n < 100000; ++n) {
    std::string text;
    for (int i = width(random); i > 0; --i) text += alphabet[pick(random)];
    if (n % 2 == 0 && text.size() >= 6) text[2] = text[5] = '-';
    ASSERT_EQ(dayNumberOf(state, text), numberBySplitting(state, text)) << "[" << text << "]";
  }
}

TEST_F(Dates, ShouldGiveDateOfNumberWithoutChangingTheNumber) {
  double number = dayNumberOf(state, "01-01-1980");
  date.dateNumber = number;
  dateFromNumber(state, date);
  EXPECT_EQ(date.dateMonth, 1);
  EXPECT_EQ(date.dateDay, 1);
  EXPECT_EQ(date.dateYear, 1980);
  EXPECT_EQ(date.dateNumber, number);
  EXPECT_EQ(textOfNumber(dayNumberOf(state, "02-29-2000")), "02-29-2000");
}

TEST_F(Dates, ShouldNameTheWeekday) {
  weekdayName(state, date, "01-01-1980");
  EXPECT_EQ(date.weekdayText, "TUESDAY");
  weekdayName(state, date, "12-25-1988");
  EXPECT_EQ(date.weekdayText, "SUNDAY");
}

// A date field of a damaged record: whatever the month, the day number is that of month 0.
TEST_F(Dates, ShouldCountAMonthOutside1To12AsMonth0) {
  auto numberWithMonth = [&](Number month) {
    date.dateMonth = month;
    date.dateDay = 15;
    date.dateYear = 1988;
    dayNumber(state, date);
    return date.dateNumber;
  };
  double month0 = numberWithMonth(0);
  const Number damaged[] = {13, 14, 99, -1, -32768, 1.5F, 1e30F,
                            std::numeric_limits<Number>::quiet_NaN(),
                            std::numeric_limits<Number>::infinity()};
  for (Number month : damaged) EXPECT_EQ(numberWithMonth(month), month0) << month;
  EXPECT_LT(dayNumberOf(state, ""), dayNumberOf(state, "01-01-1850"));  // the blank date
  EXPECT_TRUE(std::isfinite(dayNumberOf(state, "99-99-9E99")));
}

// Numbers from damaged files or sums: any double gives a date with a month 1..12.
TEST_F(Dates, ShouldGiveADefinedDateForAnyNumber) {
  constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  constexpr double infinity = std::numeric_limits<double>::infinity();
  const double numbers[] = {0,     -1,     .5,    -1e9,      1e15,      1e300,
                            -1e300, 1e308, -1e308, infinity, -infinity, nan,
                            std::numeric_limits<double>::denorm_min(), 726000.75};
  for (double number : numbers) {
    date.dateNumber = number;
    dateFromNumber(state, date);
    EXPECT_GE(date.dateMonth, 1) << number;
    EXPECT_LE(date.dateMonth, 12) << number;
    EXPECT_EQ(std::memcmp(&date.dateNumber, &number, sizeof number), 0) << number;
    EXPECT_FALSE(textOfNumber(number).empty()) << number;
  }
}

TEST_F(Dates, ShouldGiveAWeekdayOfTheTableForAnyText) {
  for (const char* text : {"", "AB-CD-EFGH", "99-99-9E99", "-9--9--999", "00-00-0000"}) {
    weekdayName(state, date, text);
    bool known = false;
    for (int d = 1; d <= 7; ++d) known = known || date.weekdayText == state.dayName[d];
    EXPECT_TRUE(known) << text << " gives " << date.weekdayText;
  }
}

class DateChecks : public Dates {
 protected:
  // Runs the check as a field would; February must already be back to 28 at the beep.
  std::string check(std::string text, bool monthDay = false) {
    auto beep = [&] {
      ++beeps;
      EXPECT_EQ(state.monthDays[2], 28);
    };
    if (monthDay) {
      validateMonthDay(state, date, text, beep);
    } else {
      validateDate(state, date, text, beep);
    }
    return text;
  }

  int beeps = 0;
};

struct DateCase {
  const char* typed;
  const char* result;  // the text after the check
  const char* refusedAt;  // the check that refuses the date; nullptr when it is accepted
};

// Refused texts show how far the check went: a two-digit year is widened before the year and
// day checks, but not when the month already refused the date.
const DateCase dateCases[] = {
    {"1-5-90", "01-05-1990", nullptr},
    {"01-05-1990", "01-05-1990", nullptr},
    {"10-1-1990", "10-01-1990", nullptr},
    {"02-29-1988", "02-29-1988", nullptr},
    {"2-29-2000", "02-29-2000", nullptr},
    {"01-01-1850", "01-01-1850", nullptr},
    {"12-31-2099", "12-31-2099", nullptr},
    {"12-88", "12-31-1988", nullptr},  // month and year: the last day of the month
    {"2-89", "02-28-1989", nullptr},
    {"2-88", "02-28-1988", nullptr},  // the month's days of a common year
    {"4-1-1990", "04-01-1990", nullptr},
    {"", "", "length"},
    {"1-1-1", "1--311-1", "day position"},  // taken for month and year first
    {"01-01-19901", "01-01-19901", "length"},
    {"12/25/1988", "12/25/1988", "first dash"},
    {"123-1-1990", "123-1-1990", "first dash"},
    {"-1-1-1990", "-1-1-1990", "first dash"},
    {"1-123-1990", "1-123-1990", "day position"},
    {"1--1990", "1--1990", "day position"},
    {"01-011990", "01-011990", "day position"},
    {"1-1-1-1990", "1-1-1-1990", "third dash"},
    {"13-01-1990", "13-01-1990", "month"},
    {"13-01-90", "13-01-90", "month"},
    {"00-01-1990", "00-01-1990", "month"},
    {"A1-01-1990", "A1-01-1990", "month"},
    {"01-01-199", "01-01-199", "year length"},
    {"1-1-19900", "1-1-19900", "year length"},
    {"01-01-1849", "01-01-1849", "year"},
    {"01-01-49", "01-01-1949", nullptr},
    {"01-01-2100", "01-01-2100", "year"},
    {"02-29-1989", "02-29-1989", "day"},
    {"02-29-1900", "02-29-1900", "day"},
    {"02-30-88", "02-30-1988", "day"},
    {"04-31-1990", "04-31-1990", "day"},
    {"01-00-1990", "01-00-1990", "day"},
    {"01-32-1990", "01-32-1990", "day"},
};

TEST_F(DateChecks, ShouldAcceptOrRefuseAsTheChecksInTheirOrderSay) {
  for (const auto& c : dateCases) {
    bool refused = c.refusedAt != nullptr;
    int beepsBefore = beeps;
    date.dateError = refused ? 0 : 1;  // left over from an earlier check
    EXPECT_EQ(check(c.typed), c.result) << c.typed;
    EXPECT_EQ(date.dateError, refused ? 1 : 0) << c.typed << " " << (refused ? c.refusedAt : "");
    EXPECT_EQ(beeps - beepsBefore, refused ? 1 : 0) << c.typed;
    EXPECT_EQ(state.monthDays[2], 28) << c.typed;
  }
}

TEST_F(DateChecks, ShouldRestoreFebruaryEvenWhenTheFirstCheckRefuses) {
  state.monthDays[2] = 29;
  check("");
  EXPECT_EQ(state.monthDays[2], 28);
  EXPECT_EQ(beeps, 1);
}

TEST_F(DateChecks, ShouldCheckMonthDayAsADayOf1984) {
  struct Case {
    const char* typed;
    const char* result;
    bool refused;
  };
  const Case cases[] = {
      {"2-29", "02-29", false},
      {"12-25", "12-25", false},
      {"1-1", "01-01", false},
      {"04-31", "04-31", true},
      {"2-30", "2-30-", true},  // the first five characters of the refused text
      {"13-01", "13-01", true},
      {"", "-1984", true},
  };
  for (const auto& c : cases) {
    int beepsBefore = beeps;
    EXPECT_EQ(check(c.typed, true), c.result) << c.typed;
    EXPECT_EQ(date.dateError, c.refused ? 1 : 0) << c.typed;
    EXPECT_EQ(beeps - beepsBefore, c.refused ? 1 : 0) << c.typed;
    EXPECT_EQ(state.monthDays[2], 28) << c.typed;
  }
}

TEST_F(DateChecks, ShouldRunWithoutABeepHandler) {
  std::string text = "13-01-1990";
  validateDate(state, date, text, {});
  EXPECT_EQ(date.dateError, 1);
}

}  // namespace
}  // namespace qdn
