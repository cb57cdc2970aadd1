// The fixed frame of every screen: border lines on rows 1 and 22 with the title and the date,
// the prompt and key-help lines on rows 23 to 25, and the colour pairs of the hand-over state.
#pragma once

#include "frame/program_context.hpp"

namespace qdn {

// The current colour becomes pair p (1..9) of colorTable.
void setPair(ProgramContext& context, int pair);
// The attribute byte of pair p (entry 20 + p of colorTableInt).
std::uint8_t pairAttribute(const ProgramContext& context, int pair);

// Draws the frame for frame.screenTitle and frame.borderStyle; flushes the keyboard (but in
// CUSSTATS and MERCH) and switches the lock keys on. Leaves the cursor at row 3, column 1 in
// pair 2.
void showFrame(ProgramContext& context);
// Sets title and style, then showFrame.
void showFrame(ProgramContext& context, std::string_view title, int borderStyle);
// Rows 23 to 25 from frame.promptText and functionKeyLabel; the labels are then cleared.
void showKeyHelp(ProgramContext& context);
// "DO NOT INTERFERE WITH DISK DRIVES" at row 21, column 22 in pair 5.
void showDiskNotice(ProgramContext& context);

// The text at (row, column) in the current colour, or first in pair p; the cursor ends after it.
void writeAt(ProgramContext& context, int row, int column, std::string_view text);
void writeAt(ProgramContext& context, int row, int column, std::string_view text, int pair);
// The beep of the whole suite: bellText written to the screen.
void beep(ProgramContext& context);

// "MM-DD-YYYY" of the system date.
Text systemDateText(ProgramContext& context);

}  // namespace qdn
