// Feeds any bytes to the reading of a day's log: the values of its first 50 lines, or none when
// it holds fewer. The lines are counted here on their own terms (CR LF, LF or a lone CR ends
// one, a final line may lack its end, character 26 ends the content), and every value must be
// its line exactly, as the bytes hold it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "records/day_log.hpp"

namespace {

using qdn::LogValues;
using qdn::logLines;

void require(bool condition) {
  if (!condition) __builtin_trap();
}

bool endsLine(char c) { return c == '\r' || c == '\n'; }

std::size_t lineCount(std::string_view content) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < content.size(); ++i) {
    if (content[i] == '\n') ++count;
    if (content[i] == '\r' && (i + 1 == content.size() || content[i + 1] != '\n')) ++count;
  }
  if (!content.empty() && !endsLine(content.back())) ++count;
  return count;
}

// Each value is the bytes up to the next line end, and the line ends are passed one by one.
void requireLinesOf(std::string_view content, const LogValues& values) {
  require(values[0].empty());
  std::size_t at = 0;
  for (std::size_t i = 1; i <= static_cast<std::size_t>(logLines); ++i) {
    const std::string& value = values[i];
    require(content.substr(at, value.size()) == value);
    at += value.size();
    require(at == content.size() ? i == static_cast<std::size_t>(logLines)
                                 : endsLine(content[at]));
    if (at == content.size()) break;
    at += content.substr(at, 2) == "\r\n" ? 2 : 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::optional<LogValues> values = qdn::logValuesFrom(bytes);
  std::string_view content = bytes.substr(0, bytes.find('\x1a'));
  require(values.has_value() == (lineCount(content) >= static_cast<std::size_t>(logLines)));
  if (values) requireLinesOf(content, *values);
  return 0;
}
