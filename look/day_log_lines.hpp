// The rule a day log's lines must follow: exactly 50 lines, each a decimal text. FRANLOG reads
// a log that ends before line 50 as a day not logged (and deletes it), and lines past the 50th
// are never read.
#pragma once

#include <string>
#include <vector>

#include "records/day_log.hpp"

namespace qdn::look {

// The log's length as FRANLOG reads it.
inline constexpr int dayLogLines = logLines;

struct DayLogReading {
  int lines = 0;
  std::vector<int> unreadable;  // line numbers (1..50) whose value does not read
};

DayLogReading readDayLogLines(const std::vector<std::string>& lines);

}  // namespace qdn::look
