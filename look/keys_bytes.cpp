/*
 * Loads the whole file into memory at construction and then serves each field from there, as text
 * or as a number.
 */
#include "look/keys_bytes.hpp"

#include "frame/keys_file.hpp"
#include "frame/numbers.hpp"
#include "platform/file_checks.hpp"
#include "platform/file_facts.hpp"
#include "records/record_layout.hpp"

namespace qdn::look {

KeysBytes::KeysBytes(const std::string& path) {
  // A missing file leaves the bytes empty, so its fields come out as blanks.
  if (!platform::fileFacts(path).exists) return;
  exists_ = true;
  bytes_ = platform::readWholeFile(path);
}

std::string KeysBytes::field(int record, int f) const {
  std::size_t at = static_cast<std::size_t>((record - 1) * KeysFile::recordLength +
                                            (f - 1) * KeysFile::fieldWidth);
  std::string text = at < bytes_.size() ? bytes_.substr(at, KeysFile::fieldWidth) : "";
  // A field cut short by the end of the file keeps its bytes and is filled up with blanks.
  text.resize(KeysFile::fieldWidth, ' ');
  return text;
}

double KeysBytes::number(int record, int f) const { return textToNumber(field(record, f)); }

int KeysBytes::whole(int record, int f, int high) const {
  return wholeNumberWithin(number(record, f), 0, high);
}

}  // namespace qdn::look
