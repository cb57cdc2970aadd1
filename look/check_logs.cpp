// The franchise day logs of the data directory (MM-DD-YY.LOG, or any .LOG there: FRANLOG
// lists them all), each read whole as lines.
#include <string>

#include "look/checks.hpp"
#include "look/day_log_lines.hpp"
#include "platform/directory.hpp"
#include "platform/line_file.hpp"

namespace qdn::look {

namespace {

void checkLog(CheckLines& lines, const Store& store, const std::string& name) {
  std::vector<std::string> text = platform::readLines(store.dataDirectory + name);
  DayLogReading reading = readDayLogLines(text);
  bool good = true;
  // A log of 49 lines is a FAULT, one of 51 only a NOTE that leaves good as it is.
  if (reading.lines < dayLogLines) {
    lines.push_back({Mark::fault, name, "",
                     "holds " + std::to_string(reading.lines) + " of its 50 lines: FRANLOG " +
                         "takes the day as not logged and would delete the file"});
    good = false;
  } else if (reading.lines > dayLogLines) {
    lines.push_back(
        {Mark::note, name, "",
         "holds " + std::to_string(reading.lines) + " lines; FRANLOG reads the first 50"});
  }
  // The line numbers count from 1 and come from the same text, so line - 1 is in range and the
  // words can quote the value.
  for (int line : reading.unreadable) {
    lines.push_back({Mark::fault, name, "line " + std::to_string(line),
                     "the value does not read as a number: \"" +
                         text[static_cast<std::size_t>(line - 1)] + "\""});
    good = false;
  }
  // The length is tested again because a log that is too long still has good true; without this it
  // would get a NOTE and an OK both.
  if (good && reading.lines == dayLogLines)
    lines.push_back({Mark::ok, name, "", "50 lines, every value reads"});
}

}  // namespace

CheckLines checkDayLogs(const Store& store) {
  CheckLines lines;
  std::vector<std::string> names = platform::listFiles(store.dataDirectory, "*.LOG");
  for (const std::string& name : names) checkLog(lines, store, name);
  // An empty directory still gives a line, so the check never lists nothing.
  if (names.empty()) lines.push_back({Mark::note, "day logs", "", "none in the data directory"});
  return lines;
}

}  // namespace qdn::look
