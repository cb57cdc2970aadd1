// Reading and writing a day's log through the line files of the platform: lines are taken
// whole, so a comma or a quote in a line is only a character of its value.
#include "franlog/franchise_log.hpp"

#include "frame/numbers.hpp"
#include "platform/directory.hpp"
#include "platform/file_checks.hpp"
#include "platform/line_file.hpp"
#include "platform/platform_error.hpp"
#include "records/invoice_record.hpp"

namespace qdn::franlog {

LogValues emptyLog() {
  LogValues values;
  values.fill("0");
  values[0].clear();
  return values;
}

double logNumber(const LogValues& values, int i) {
  return textToNumber(values[static_cast<std::size_t>(i)]);
}

std::string logFileName(const HandOverState& state, std::string_view dateText) {
  return dayFileName(state.dataDirectory, dateText, ".LOG");
}

std::optional<LogValues> loadLog(const HandOverState& state, std::string_view dateText) {
  std::string path = logFileName(state, dateText);
  std::string bytes;
  try {
    bytes = platform::readWholeFile(path);
  } catch (const platform::PlatformError& error) {
    if (error.failure() != platform::Failure::fileNotFound) throw;
    return std::nullopt;
  }
  std::optional<LogValues> values = logValuesFrom(bytes);
  if (!values) platform::deleteFile(path);
  return values;
}

void saveLog(const HandOverState& state, std::string_view dateText, const LogValues& values) {
  platform::writeLines(logFileName(state, dateText),
                       std::vector<std::string>(values.begin() + 1, values.end()));
}

void removeLog(const HandOverState& state, std::string_view dateText) {
  platform::deleteFile(logFileName(state, dateText));
}

}  // namespace qdn::franlog
