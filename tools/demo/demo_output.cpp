/*
 * Puts finished in-memory content on disk and makes the small texts that go into it. Record bytes
 * are checked before the old file is touched, then written from record 1 in one call, while lines
 * go straight to the platform layer.
 */
#include "tools/demo/demo_output.hpp"

#include <cstdlib>
#include <stdexcept>

#include "platform/directory.hpp"
#include "platform/line_file.hpp"
#include "platform/record_file.hpp"

namespace qdn::demo {

void writeRecordFile(const std::string& path, int recordLength, std::string_view bytes) {
  // The test for zero comes first because a modulo by zero is undefined.
  if (recordLength <= 0 || bytes.size() % static_cast<std::size_t>(recordLength) != 0)
    throw std::logic_error(path + " would not hold whole records");
  // Opening keeps what a file holds, so an older, longer file is removed first.
  if (platform::fileExists(path)) platform::deleteFile(path);
  platform::RecordFile file;
  file.open(path, recordLength, platform::Sharing::singleUser);
  if (!bytes.empty()) file.writeRecords(1, bytes);
  file.close();
}

void writeLineFile(const std::string& path, const std::vector<std::string>& lines) {
  platform::writeLines(path, lines);
}

std::string moneyText(long long cents) {
  std::string sign = cents < 0 ? "-" : "";
  // The sign is kept apart because whole / 100 loses it for small amounts: -5 gives "-", 0 and
  // "05", so "-0.05".
  long long whole = std::llabs(cents);
  return sign + std::to_string(whole / 100) + "." + zeroPadded(whole % 100, 2);
}

std::string itemText(std::string_view text) {
  // The empty test must stay first, since front() and back() need a character.
  bool plain = !text.empty() && text.find(',') == std::string_view::npos && text.front() != ' ' &&
               text.back() != ' ' && text.front() != '"';
  return plain ? std::string(text) : "\"" + std::string(text) + "\"";
}

std::string zeroPadded(long long value, int width) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  return digits;
}

}  // namespace qdn::demo
