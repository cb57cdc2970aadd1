// Which stored texts read as numbers and dates, and the rule of a day log's 50 lines.
#include "look/field_values.hpp"

#include <gtest/gtest.h>

#include "look/day_log_lines.hpp"
#include "look/day_texts.hpp"
#include "look/merch_recount.hpp"

namespace qdn {
namespace {

// Pins down the small rules the checks rest on: which texts read as numbers, dates or month-days,
// which days lead up to a given one, how a day log's lines are read, and how the merchandise
// counters are recounted. The functions are called directly on literal values, with no store on
// disk. Most tests walk a table of cases, so a new rule is added as a row.
TEST(FieldValues, NumbersAsTheFilesHoldThem) {
  struct Case {
    const char* text;
    bool number;
  };
  for (const Case& c : {Case{"", true},
                        {"       ", true},
                        {"12.50  ", true},
                        {"  -3", true},
                        {"0", true},
                        {".5", true},
                        {"12A.50 ", false},
                        {"1 2", false},
                        {"1.2.3", false},
                        {"-", false},
                        {"XX", false},
                        {"1,5", false},
                        {"--1", false},
                        {"1E5", false}}) {
    // Quoted in the message so that blank texts and trailing spaces can be seen.
    EXPECT_EQ(look::readsAsNumber(c.text), c.number) << '"' << c.text << '"';
  }
}

TEST(FieldValues, DatesAndMonthDays) {
  struct Case {
    const char* text;
    bool date, monthDay;
  };
  // A month-day may come with or without its year. "02-29" passes without one, but "02-29-2023"
  // fails both ways because that year has no such day.
  for (const Case& c : {Case{"          ", true, true},
                        {"02-29-2024", true, true},
                        {"02-29-2023", false, false},
                        {"02-29", false, true},
                        {"12-31-2099", true, true},
                        {"01-01-1849", false, false},
                        {"13-01-2020", false, false},
                        {"1-5-2023  ", false, false},
                        {"04-31-2020", false, false},
                        {"12-25", false, true},
                        {"12/25/2020", false, false}}) {
    EXPECT_EQ(look::isDateOrBlank(c.text), c.date) << c.text;
    EXPECT_EQ(look::isMonthDayOrBlank(c.text), c.monthDay) << c.text;
  }
}

TEST(FieldValues, TheDaysUpToToday) {
  // Oldest first, with the given day last and counted among the 3; the span crosses a leap day.
  std::vector<std::string> days = look::daysUpTo("03-01-2024", 3);
  EXPECT_EQ(days, (std::vector<std::string>{"02-28-2024", "02-29-2024", "03-01-2024"}));
  EXPECT_EQ(look::daysUpTo("01-01-2027", 2),
            (std::vector<std::string>{"12-31-2026", "01-01-2027"}));
  // A starting day that does not exist gives an empty list.
  EXPECT_TRUE(look::daysUpTo("13-01-2024", 3).empty());
}

TEST(DayLogLines, FiftyLinesThatRead) {
  std::vector<std::string> lines(50, "1.5");
  EXPECT_EQ(look::readDayLogLines(lines).lines, 50);
  EXPECT_TRUE(look::readDayLogLines(lines).unreadable.empty());
  lines[9] = "1.5.";
  lines.resize(51, "junk past the end, never read");
  look::DayLogReading reading = look::readDayLogLines(lines);
  EXPECT_EQ(reading.lines, 51);
  EXPECT_EQ(reading.unreadable, std::vector<int>{10});
}

// The recount by the rules of the cells: empty cells counted at or below the highest record,
// the highest never lowered, the hint down to the first empty cell.
TEST(MerchandiseRecount, CountsAsTheCellRulesLeaveTheCounters) {
  auto cells = [](std::string pattern) {  // "I" an item, "E" an empty cell, from record 1
    // Slot 0 is a filler, so the index equals the record number: "IIE" sets empty[3].
    std::vector<bool> empty(1, false);
    for (char c : pattern) empty.push_back(c == 'E');
    return empty;
  };
  struct Case {
    const char* name;
    // In the order capacity, highest record, empty cells, hint.
    MerchandiseCounters stored;
    std::string pattern;
    MerchandiseCounters counted;
  };
  for (const Case& c : {
           Case{"as kept", {10, 6, 1, 3}, "IIEIIIEEEE", {10, 6, 1, 3}},
           Case{"a counter write without its item", {10, 6, 0, 3}, "IIEIIIEEEE", {10, 6, 1, 3}},
           Case{"a new top without its item", {10, 7, 1, 3}, "IIEIIIEEEE", {10, 7, 2, 3}},
           Case{"an item above the highest", {10, 4, 1, 3}, "IIEIIIEEEE", {10, 6, 1, 3}},
           Case{"a removed top keeps the highest", {10, 6, 2, 3}, "IIEIIEEEEE", {10, 6, 2, 3}},
           Case{"a hint past an empty cell", {10, 6, 1, 5}, "IIEIIIEEEE", {10, 6, 1, 3}},
           Case{"a new file", {4, 0, 0, 0}, "EEEE", {4, 0, 0, 0}},
       }) {
    SCOPED_TRACE(c.name);
    // For stored {10, 7, 1, 3} over "IIEIIIEEEE", the highest stays 7, cells 3 and 7 are empty,
    // and the result is {10, 7, 2, 3}.
    EXPECT_EQ(look::recountedCounters(c.stored, cells(c.pattern)), c.counted);
  }
}

}  // namespace
}  // namespace qdn
