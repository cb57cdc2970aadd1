// A log's values from its bytes, apart from the files: nothing here reads or writes one, so
// any bytes at all can be tried on it.
#include "platform/line_file.hpp"
#include "records/day_log.hpp"

namespace qdn {

std::optional<LogValues> logValuesFrom(std::string_view bytes) {
  std::vector<std::string> lines = platform::splitLines(bytes);
  if (lines.size() < static_cast<std::size_t>(logLines)) return std::nullopt;
  LogValues values;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(logLines); ++i) values[i] = lines[i - 1];
  return values;
}

}  // namespace qdn
