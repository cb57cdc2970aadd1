// KEYS.FIL read once for a check, without opening it for writing (which would create it): its
// fields as the programs read them, blanks past the end of the file.
#pragma once

#include <string>
#include <string_view>

namespace qdn::look {

class KeysBytes {
 public:
  explicit KeysBytes(const std::string& path);
  bool exists() const { return exists_; }
  // Field f (1..8) of record r, 10 bytes.
  std::string field(int record, int f) const;
  // By the text-to-number rule.
  double number(int record, int f) const;
  // Held to 0..high.
  int whole(int record, int f, int high) const;

 private:
  bool exists_ = false;
  std::string bytes_;
};

}  // namespace qdn::look
