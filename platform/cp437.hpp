// Code page 437, the character set of every byte of text inside the programs, and Unicode, what
// the terminal shows and sends. Codes 1..31 and 127 are the PC's screen glyphs (smileys, arrows,
// the guide bar 22); 0 shows as a blank like 32.
#pragma once

#include <cstdint>
#include <optional>

namespace qdn::platform::cp437 {

// The character a cell of this code shows.
char32_t toUnicode(std::uint8_t code);

// The code that shows this character, if code page 437 has one. A blank is 32, never 0.
std::optional<std::uint8_t> fromUnicode(char32_t character);

}  // namespace qdn::platform::cp437
