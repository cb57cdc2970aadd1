// Totals are single-precision sums taken line by line in order, as the figures always were.
#include "franlog/log_totals.hpp"

#include <cmath>

#include "frame/error.hpp"
#include "frame/numbers.hpp"

namespace qdn::franlog {

namespace {

// Narrowed to single precision before any adding, so each line is rounded on its own and not just
// the final sum.
Number lineValue(const LogValues& values, int line) {
  return static_cast<Number>(logNumber(values, line));
}

Number sumOf(const LogValues& values, int first, int last) {
  Number total = 0;
  for (int i = first; i <= last; ++i) total += lineValue(values, i);
  return total;
}

Number totalOf(const LogValues& values, int line) {
  switch (line) {
    case 10: return sumOf(values, 1, 9);
    case 12: return lineValue(values, 10) + lineValue(values, 11);
    case 18: return sumOf(values, 13, 17);
    case 21: return lineValue(values, 18) + lineValue(values, 19) + lineValue(values, 20);
    case 22: return roundCents(lineValue(values, 21) - lineValue(values, 12));
    default: return lineValue(values, line);
  }
}

}  // namespace

// Must name the same lines as the cases of totalOf, because the form uses it to keep the cursor
// off them.
bool isComputedLine(int line) {
  return line == 10 || line == 12 || line == 18 || line == 21 || line == 22;
}

const std::vector<int>& dependentsOf(int line) {
  static const std::vector<int> none, sales{10, 12, 22}, startCash{12, 22}, payOuts{18, 21, 22},
      accountedFor{21, 22};
  if (line >= 1 && line <= 9) return sales;
  if (line == 11) return startCash;
  if (line >= 13 && line <= 17) return payOuts;
  if (line == 19 || line == 20) return accountedFor;
  return none;
}

void computeTotal(LogValues& values, int line) {
  Number total = totalOf(values, line);
  if (!std::isfinite(total)) throw ProgramError(errors::overflow);
  values[static_cast<std::size_t>(line)] = numberText(total);
}

void updateTotalsAfter(LogValues& values, int line) {
  for (int total : dependentsOf(line)) computeTotal(values, total);
}

LogValues newDayValues(const DayFigures& figures, std::string_view openingCash) {
  LogValues values = emptyLog();
  // Opening cash is also proposed as closing cash, so a day without sales or pay-outs starts with
  // over/short at 0.
  values[11] = std::string(openingCash);
  values[20] = std::string(openingCash);
  for (int line : {1, 2, 3, 4, 6, 7, 9, 23, 26, 27, 31, 36})
    values[static_cast<std::size_t>(line)] = numberText(figures[static_cast<std::size_t>(line)]);
  // Runs over the reserved lines too, and turns the opening cash text into a number's text; an
  // empty one counts as 0.
  for (int i = 1; i <= logLines; ++i)
    values[static_cast<std::size_t>(i)] = numberText(roundCents(lineValue(values, i)));
  return values;
}

}  // namespace qdn::franlog
