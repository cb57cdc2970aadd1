// The operations below ordinary screen output: text straight into screen cells, the window
// clear, and the keyboard's type-ahead buffer and lock keys.
#pragma once

#include <string_view>
#include <vector>

#include "frame/program_context.hpp"

namespace qdn {

// Text into consecutive cells of screen page 0 with the attribute; the cursor does not move.
// Pages 1..3 were never shown by the programs and are not kept: writing there, to a page
// outside 0..3, or an empty text changes nothing.
void writeScreenText(ProgramContext& context, int page, std::string_view text, int row,
                     int column, int attribute);
// The rectangle (1-based corners) blank, white on black.
void clearWindow(ProgramContext& context, int top, int left, int bottom, int right);
void flushKeyboard(ProgramContext& context);
void setLockKeys(ProgramContext& context);
// The keys a macro text stands for: 201..210 are F1..F10, 211..220 Alt-1..Alt-0, any other
// character is itself.
std::vector<platform::Key> keysOfMacro(std::string_view text);
// Replaces the type-ahead by the keys of the text (at most 15 fit; the rest is cut off).
void queueKeys(ProgramContext& context, std::string_view text);

}  // namespace qdn
