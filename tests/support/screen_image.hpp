// The screen as a golden .screen file holds it, readable in an editor: the 25 rows of text, CP437
// shown as UTF-8 so that borders, arrows and the guide read as such (trailing blanks cut), then
// the colour pair of every cell as 25 rows of 80 digits (0 for an attribute of no pair).
#pragma once

#include <string>

#include "platform/cp437.hpp"
#include "support/headless_program.hpp"

namespace qdn::testing {

inline void appendUtf8(std::string& text, char32_t c) {
  auto byte = [&text](char32_t bits) { text += static_cast<char>(bits); };
  if (c < 0x80) {
    byte(c);
  } else if (c < 0x800) {
    byte(0xC0 | (c >> 6));
    byte(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    byte(0xE0 | (c >> 12));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  } else {
    byte(0xF0 | (c >> 18));
    byte(0x80 | ((c >> 12) & 0x3F));
    byte(0x80 | ((c >> 6) & 0x3F));
    byte(0x80 | (c & 0x3F));
  }
}

// One row of CP437 text as UTF-8, without its trailing blanks.
inline std::string utf8Row(std::string_view cp437) {
  std::size_t end = cp437.find_last_not_of(' ');
  std::string text;
  if (end == std::string_view::npos) return text;
  for (char c : cp437.substr(0, end + 1))
    appendUtf8(text, platform::cp437::toUnicode(static_cast<std::uint8_t>(c)));
  return text;
}

inline std::string screenImage(const HeadlessProgram& program) {
  std::string image;
  for (int row = 1; row <= platform::Console::rows; ++row)
    image += utf8Row(program.headless.console.rowText(row)) + "\n";
  for (int row = 1; row <= platform::Console::rows; ++row)
    image += program.pairs(row, 1, platform::Console::columns) + "\n";
  return image;
}

}  // namespace qdn::testing
