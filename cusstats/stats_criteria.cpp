/*
 * Gives the criteria and report options their starting values and turns the stored texts back into
 * numbers and choices. Both tables hold text as typed, so the readings here convert afresh at each
 * call and nothing parsed can go stale. Set-up reads the highest customer numbers first, because
 * the default end of the range comes from them.
 */
#include "cusstats/stats_criteria.hpp"

#include "frame/dates.hpp"
#include "frame/numbers.hpp"
#include "records/record_layout.hpp"

namespace qdn::cusstats {

namespace {

// The conversion works through the shared context.date, whose earlier day number and result text
// are overwritten.
Text tomorrowOf(ProgramContext& context) {
  context.date.dateNumber = context.todayNumber + 1;
  dayNumberText(context.state, context.date);
  return context.date.dateResultText;
}

}  // namespace

void startStatsProgram(ProgramContext& context, StatsProgram& program) {
  program.highest = highestCustomerNumbers(context.keys);
  program.tomorrowText = tomorrowOf(context);
  // Slot 0 is a blank filler, so that entry numbers from 1 index the table directly.
  program.criteria = {"",
                      "A",
                      "1",
                      numberText(static_cast<Number>(program.highest[1])),
                      "1",
                      "C",
                      program.tomorrowText,
                      "01-01-1980",
                      "01-01-1980",
                      "Y",
                      "Y",
                      "Y",
                      "N",
                      "N"};
  program.options = {"", "20", "20", "Y", "Y", "Y"};
  program.reportOptionsSeen = false;
  program.currentPage = 1;
  program.field = 1;
}

double numberOf(const Text& text) { return textToNumber(text); }

int chosenStore(const StatsProgram& program) {
  // The bounds are tested on the double, before the cast, so an oversized number becomes 0 too.
  double store = numberOf(program.criteria[entry::store]);
  return store >= firstStore && store <= lastStore ? static_cast<int>(store) : 0;
}

int highestOfStore(const StatsProgram& program, int store) {
  return store >= firstStore && store <= lastStore
             ? program.highest[static_cast<std::size_t>(store)]
             : 0;
}

int chosenStatistic(const StatsProgram& program) {
  return wholeNumberWithin(numberOf(program.criteria[entry::statistic]), 1, statisticCount);
}

Period chosenPeriod(const StatsProgram& program) {
  const Text& letter = program.criteria[entry::period];
  if (letter == "A") return Period::A;
  if (letter == "B") return Period::B;
  return Period::C;
}

}  // namespace qdn::cusstats
