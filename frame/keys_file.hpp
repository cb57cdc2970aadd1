// KEYS.FIL: the record file of counters, 80 bytes a record of eight 10-byte text fields.
// Numbers are decimal text, left-aligned and blank-padded, read with the text-to-number rule.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "frame/hand_over_state.hpp"
#include "platform/record_file.hpp"

namespace qdn {

class KeysFile {
 public:
  static constexpr int recordLength = 80;
  static constexpr int fieldCount = 8;
  static constexpr int fieldWidth = 10;

  // Closes and reopens dataDirectory + "KEYS.FIL" by the network rule (created when missing).
  void open(const HandOverState& state);
  void close() { file_.close(); }
  bool isOpen() const { return file_.isOpen(); }

  // Field f (1..8) of record r as text (10 bytes) or as its number; blanks past the end.
  std::string field(int record, int f) const;
  double number(int record, int f) const;
  // Rewrites record r with field f set; the other fields are kept byte for byte.
  void setField(int record, int f, std::string_view text);
  void setNumber(int record, int f, Number value);

  std::array<std::string, fieldCount> readRecord(int record) const;
  void writeRecord(int record, const std::array<std::string, fieldCount>& fields);

  platform::RecordFile& file() { return file_; }

 private:
  platform::RecordFile file_;
};

// Opens a record file by the network rule: shareable (deny-none) when slot 66 is exactly
// "NETBIOS", single-user otherwise. A missing file is created.
void openShared(const HandOverState& state, platform::RecordFile& file, const std::string& path,
                int recordLength);

}  // namespace qdn
