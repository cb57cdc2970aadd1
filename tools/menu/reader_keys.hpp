// The keys and small prompts the report list, the report reader and the help pages share:
// PC key codes by name, letters of either case (Caps Lock is on in every frame), a yes-or-no
// question and a line typed on row 24, and the reversed colour of a chosen line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/program_context.hpp"

namespace qdn::reader {

inline constexpr std::uint8_t homeCode = 71, upCode = 72, pageUpCode = 73, leftCode = 75,
                              rightCode = 77, endCode = 79, downCode = 80, pageDownCode = 81,
                              deleteCode = 83;

inline bool isCode(const platform::Key& key, std::uint8_t code) {
  return key.extended() && key.code == code;
}
inline bool isCharacter(const platform::Key& key, char c) {
  return !key.extended() && key.character == static_cast<std::uint8_t>(c);
}
// The letter in capital or small: a plain key arrives as a capital under Caps Lock.
inline bool isLetter(const platform::Key& key, char capital) {
  return isCharacter(key, capital) || isCharacter(key, static_cast<char>(capital + 32));
}
inline bool isEscape(const platform::Key& key) { return isCharacter(key, platform::keys::escape); }
inline bool isEnter(const platform::Key& key) { return isCharacter(key, platform::keys::enter); }

// The attribute with its foreground and background swapped: the chosen line of a list.
std::uint8_t reversed(std::uint8_t attribute);

// Row `row` blank, then the text at column 1 in pair `pair`, cut at column 80.
void writeRow(ProgramContext& context, int row, std::string_view text, int pair);

// The question on row 24 with "(Y/N)"; true for Y, false for N or Esc.
bool askYes(ProgramContext& context, std::string_view question);

// A line typed on row 24 after the prompt: Enter takes it, Esc gives nothing, Backspace
// takes back a character; at most `longest` characters of 32 to 254.
std::optional<std::string> askLine(ProgramContext& context, std::string_view prompt,
                                   std::size_t longest);

}  // namespace qdn::reader
