/*
 * Passes cell writes, window clears and keyboard actions on to the context's console and keyboard,
 * turning macro text into key codes on the way.
 */
#include "frame/video.hpp"

namespace qdn {

using platform::Key;

void writeScreenText(ProgramContext& context, int page, std::string_view text, int row,
                     int column, int attribute) {
  if (page != 0 || text.empty()) return;
  context.console().writeCells(row, column, text, static_cast<std::uint8_t>(attribute));
}

void clearWindow(ProgramContext& context, int top, int left, int bottom, int right) {
  context.console().clearRect(top, left, bottom, right, 7);
}

void flushKeyboard(ProgramContext& context) { context.keyboard().flush(); }

void setLockKeys(ProgramContext& context) { context.keyboard().setLockKeys(); }

std::vector<Key> keysOfMacro(std::string_view text) {
  std::vector<Key> keys;
  for (char c : text) {
    auto code = static_cast<std::uint8_t>(c);
    if (code >= 201 && code <= 210) {
      // 201 - 142 = 59, the scan code of F1; 210 gives 68, that of F10.
      keys.push_back(Key::extendedKey(static_cast<std::uint8_t>(code - 142)));
    } else if (code >= 211 && code <= 220) {
      // 211 - 91 = 120, the scan code of Alt-1; 220 gives 129, that of Alt-0.
      keys.push_back(Key::extendedKey(static_cast<std::uint8_t>(code - 91)));
    } else {
      keys.push_back(Key::typed(code));
    }
  }
  return keys;
}

void queueKeys(ProgramContext& context, std::string_view text) {
  context.keyboard().queue(keysOfMacro(text));
}

}  // namespace qdn
