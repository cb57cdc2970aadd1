// Feeds any bytes to the reader of the configuration files, reading text and numeric items in
// turn until the end, the way the loaders do, and converting each numeric item to its number.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "frame/numbers.hpp"
#include "platform/line_file.hpp"
#include "platform/platform_error.hpp"

namespace {

using qdn::platform::LineItemReader;

void require(bool condition) {
  if (!condition) __builtin_trap();
}

// Every item takes at least one byte, so there can be no more items than bytes (and one).
void readAllItems(LineItemReader& reader, std::size_t size) {
  std::size_t items = 0;
  for (bool text = true;; text = !text) {
    auto item = text ? reader.nextText() : reader.nextNumberText();
    if (!item) break;
    require(item->size() <= size && ++items <= size + 1);
    if (text) continue;
    double value = qdn::textToNumber(*item);
    require(std::isfinite(value) && std::fabs(value) <= std::numeric_limits<float>::max());
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  LineItemReader reader(std::string(reinterpret_cast<const char*>(data), size), "FUZZ.DTA");
  readAllItems(reader, size);
  require(reader.atEnd());
  try {
    reader.text();
    require(false);
  } catch (const qdn::platform::PlatformError& error) {
    require(error.failure() == qdn::platform::Failure::inputPastEnd);
  }
  return 0;
}
