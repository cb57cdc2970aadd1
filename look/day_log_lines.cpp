/*
 * Counts a day log's lines and notes which of those that FRANLOG reads are not numbers.
 */
#include "look/day_log_lines.hpp"

#include <algorithm>

#include "look/field_values.hpp"

namespace qdn::look {

DayLogReading readDayLogLines(const std::vector<std::string>& lines) {
  DayLogReading reading;
  reading.lines = static_cast<int>(lines.size());
  // Lines past the limit are counted but not tested.
  int read = std::min(reading.lines, dayLogLines);
  for (int i = 0; i < read; ++i)
    if (!readsAsNumber(lines[static_cast<std::size_t>(i)])) reading.unreadable.push_back(i + 1);
  return reading;
}

}  // namespace qdn::look
