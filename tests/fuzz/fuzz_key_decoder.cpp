// Feeds any bytes a terminal might send to the key decoder (with and without sequences a terminal
// declares), with the escape delay running out at places the input chooses, and checks that
// every key it gives is one a PC keyboard has and that no sequence is left half read at the end.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/key_decoder.hpp"

namespace {

void require(bool condition) {
  if (!condition) __builtin_trap();
}

// Each byte gives at most one key (a sequence gives one key for several bytes).
void drain(qdn::platform::KeyDecoder& decoder, std::size_t& keys, std::size_t bytes) {
  while (auto key = decoder.next()) {
    require(++keys <= bytes);
    require(!key->extended() || key->code != 0);  // an extended key always has its code
  }
}

// Sequences a terminal's description may declare: a vt100's, and forms the decoder cannot read.
std::vector<qdn::platform::DeclaredKey> declaredKeys() {
  using qdn::platform::Key;
  return {{"\x1bOt", Key::function(5)},   {"\x1bOl", Key::function(8)},
          {"\x1bOy", Key::function(10)},  {"\x1b[[A", Key::function(1)},
          {"\x1b[11~", Key::function(2)}, {"\x01@", Key::function(3)},
          {"", Key::function(4)}};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Odd-sized inputs go to a decoder with declared sequences, the others to one without.
  qdn::platform::KeyDecoder decoder(size % 2 == 1 ? declaredKeys()
                                                  : std::vector<qdn::platform::DeclaredKey>{});
  std::size_t keys = 0;
  for (std::size_t i = 0; i < size; ++i) {
    // Byte 0xFF followed by another marks the delay running out, as a pause in the typing.
    if (data[i] == 0xFF && i + 1 < size && data[i + 1] == 0xFF) {
      decoder.expire();
      ++i;
    } else {
      decoder.feed(data[i]);
    }
    drain(decoder, keys, size);
  }
  decoder.expire();
  drain(decoder, keys, size + 1);
  require(!decoder.pending());
  return 0;
}
