// Feeds any bytes to the decoder of the hand-over file. Whatever it accepts must encode back to
// the very same bytes; everything else must be refused with HandOverFileError, never a crash.
// Each input is also tried with its last four bytes replaced by the right checksum, so that the
// fuzzer reaches the structure checks behind the checksum.
#include <cstddef>
#include <cstdint>
#include <string>

#include "frame/hand_over_file.hpp"

namespace {

void decodeAndCompare(const std::string& bytes) {
  try {
    qdn::HandOverState state = qdn::decodeHandOverState(bytes);
    if (qdn::encodeHandOverState(state) != bytes) __builtin_trap();
  } catch (const qdn::HandOverFileError&) {
  }
}

std::string withChecksum(std::string bytes) {
  bytes.resize(bytes.size() - 4);
  std::uint32_t crc = qdn::handOverChecksum(bytes);
  for (int i = 0; i < 4; ++i) bytes += static_cast<char>((crc >> (8 * i)) & 0xFF);
  return bytes;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  decodeAndCompare(bytes);
  if (size >= 4) decodeAndCompare(withChecksum(bytes));
  return 0;
}
