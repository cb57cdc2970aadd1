/*
 * Writes whole rows and runs the two small dialogues on row 24. Each dialogue keeps the keyboard
 * until it has an answer, beeps at keys it cannot use, and blanks the row before it returns.
 */
#include "tools/menu/reader_keys.hpp"

#include "frame/screen_frame.hpp"

namespace qdn::reader {

std::uint8_t reversed(std::uint8_t attribute) {
  // 0x1E gives 0x61: the low three bits move up and bits 4 to 6 move down. Bits 3 and 7 are
  // dropped, so a bright foreground does not survive.
  return static_cast<std::uint8_t>(((attribute & 0x07) << 4) | ((attribute >> 4) & 0x07));
}

void writeRow(ProgramContext& context, int row, std::string_view text, int pair) {
  std::uint8_t attribute = pairAttribute(context, pair);
  // The whole row is cleared first, so a shorter text leaves nothing of a longer one behind it.
  context.console().clearRect(row, 1, row, platform::Console::columns, attribute);
  context.console().writeCells(row, 1, text.substr(0, platform::Console::columns), attribute);
}

bool askYes(ProgramContext& context, std::string_view question) {
  writeRow(context, 24, std::string(question) + " (Y/N)", 5);
  for (;;) {
    platform::Key key = context.keyboard().wait();
    if (isLetter(key, 'Y') || isLetter(key, 'N') || isEscape(key)) {
      writeRow(context, 24, "", 1);
      return isLetter(key, 'Y');
    }
    beep(context);
  }
}

std::optional<std::string> askLine(ProgramContext& context, std::string_view prompt,
                                   std::size_t longest) {
  std::string line;
  for (;;) {
    writeRow(context, 24, std::string(prompt) + line + "\xdb", 5);
    platform::Key key = context.keyboard().wait();
    if (isEscape(key) || isEnter(key)) {
      writeRow(context, 24, "", 1);
      // Esc drops what was typed; Enter on an empty line returns "", which callers can tell from
      // nothing.
      if (isEscape(key)) return std::nullopt;
      return line;
    }
    if (isCharacter(key, platform::keys::backspace)) {
      if (!line.empty()) line.pop_back();
    } else if (!key.extended() && key.character >= 32 && key.character < 255 &&
               line.size() < longest) {
      line += static_cast<char>(key.character);
    } else {
      beep(context);
    }
  }
}

}  // namespace qdn::reader
