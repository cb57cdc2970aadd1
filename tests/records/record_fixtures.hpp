// Small builders for the record tests: records of arbitrary bytes, records written field by
// field at the offsets the files are known to have, a KEYS.FIL, a state with its calendar.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "frame/dates.hpp"
#include "frame/hand_over_state.hpp"
#include "support/temp_directory.hpp"

namespace qdn::testing {

// length bytes of every value 0..255, the same for the same seed.
inline std::string arbitraryBytes(std::size_t length, std::uint32_t seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int> byte(0, 255);
  std::string bytes(length, '\0');
  for (char& c : bytes) c = static_cast<char>(byte(random));
  return bytes;
}

// A record of blanks with texts put at byte offsets, as the writing programs lay them out.
class RawRecord {
 public:
  explicit RawRecord(std::size_t length, char fill = ' ') : bytes_(length, fill) {}
  RawRecord& put(std::size_t offset, std::string_view text) {
    bytes_.replace(offset, text.size(), text);
    return *this;
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A state as the menu side leaves it (calendar tables filled), on the directory.
inline HandOverState recordState(const TempDirectory& data) {
  HandOverState state;
  initHandOverState(state);
  state.dataDirectory = data.prefix();
  return state;
}

// KEYS.FIL with field 2 of record r set to text, all else blank; records 1..10.
inline std::string keysWithField2(int record, std::string_view text) {
  std::string keys(80 * 10, ' ');
  keys.replace(static_cast<std::size_t>(record - 1) * 80 + 10, text.size(), text);
  return keys;
}

}  // namespace qdn::testing
