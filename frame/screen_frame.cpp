/*
 * Paints the fixed parts of a screen on the console from texts, colours and flags held in the
 * shared program context. The frame clears the screen, so it has to be drawn before the key help
 * and any body text. A colour pair stays current until the next one is set, which makes the order
 * of colour changes and writes matter. The title column, the skip flag and the key labels serve
 * one drawing and are then reset, so callers set them anew.
 */
#include "frame/screen_frame.hpp"

#include <cstdio>

#include "frame/numbers.hpp"
#include "frame/video.hpp"

namespace qdn {

void setPair(ProgramContext& context, int pair) {
  context.console().setColour(pairForeground(context.state, pair),
                              pairBackground(context.state, pair));
}

std::uint8_t pairAttribute(const ProgramContext& context, int pair) {
  return static_cast<std::uint8_t>(context.state.colorTableInt[20 + pair]);
}

Text systemDateText(ProgramContext& context) {
  platform::DateTime now = context.platform.clock.now();
  char text[16];
  // The remainders bound the width: even with negative fields the text takes at most 13 characters
  // and the terminator, within the 16.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month % 100, now.day % 100,
                now.year % 10000);
  return text;
}

namespace {

// A style outside 1 to 4 yields an empty text, so no border is written. It is static because a
// reference to it is returned.
const Text& borderOf(const ProgramContext& context, int style) {
  static const Text none;
  return style >= 1 && style <= 4 ? context.state.borderLine[style] : none;
}

void drawLowerBorder(ProgramContext& context) {
  platform::Console& console = context.console();
  FrameVariables& frame = context.frame;
  if (context.traits.honoursSkipLowerBorder && frame.skipLowerBorder == 1) {
    // The request holds for one frame; the next draws its lower border again.
    frame.skipLowerBorder = 0;
  } else {
    console.locate(22, 1);
    console.write(borderOf(context, frame.borderStyle));
  }
  if (!context.traits.showsPageReference) return;
  if (frame.framePage < 0 || frame.framePage > 10) return;
  Number reference = context.state.pageReference[frame.framePage];
  if (reference == 0) return;
  console.locate(22, 56);
  // A blank stands where a minus would: 12 gives "Page Ref: 12", -3 gives "Page Ref:-3".
  console.write("  Page Ref:" + Text(reference >= 0 ? " " : "") + numberText(reference) + " ");
}

}  // namespace

void showFrame(ProgramContext& context) {
  platform::Console& console = context.console();
  FrameVariables& frame = context.frame;
  setPair(context, 7);
  console.clear();
  console.locate(1, 1);
  console.write(borderOf(context, frame.borderStyle));
  // Column 0 means no column was chosen.
  if (frame.titleColumn == 0) frame.titleColumn = 7;
  setPair(context, 1);
  console.locate(1, frame.titleColumn);
  console.write("  " + frame.screenTitle + "  ");
  console.locate(1, 61);
  console.write("  " + systemDateText(context) + "  ");
  // The title and date were written in pair 1; the lower border matches the upper one again.
  setPair(context, 7);
  drawLowerBorder(context);
  if (context.traits.flushesOnFrame) flushKeyboard(context);
  setLockKeys(context);
  setPair(context, 2);
  console.locate(3, 1);
  frame.titleColumn = 0;
}

// The title column is left alone, so one set beforehand still applies.
void showFrame(ProgramContext& context, std::string_view title, int borderStyle) {
  context.frame.screenTitle = Text(title);
  context.frame.borderStyle = borderStyle;
  showFrame(context);
}

void showKeyHelp(ProgramContext& context) {
  platform::Console& console = context.console();
  setPair(context, 8);
  console.locate(23, 1);
  console.write(context.frame.promptText);
  console.locate(24, 1);
  console.write(" [F1]    [F2]    [F3]    [F4]    [F5]    [F6]    [F7]    [F8]    [F9]    [F10]");
  for (int k = 1; k <= 10; ++k) {
    Text& label = context.state.functionKeyLabel[k];
    // Seven blanks overwrite whatever label an earlier screen left in this slot.
    if (label.empty()) label = Text(7, ' ');
    // Slots are 8 columns apart: key 1 starts at column 1, key 10 at 73.
    console.locate(25, 8 * k - 7);
    setPair(context, 3);
    console.write(label);
    setPair(context, 2);
  }
  setPair(context, 1);
  for (int k = 1; k <= 10; ++k) context.state.functionKeyLabel[k].clear();
}

void writeAt(ProgramContext& context, int row, int column, std::string_view text) {
  context.console().locate(row, column);
  context.console().write(text);
}

// The pair stays current after the write.
void writeAt(ProgramContext& context, int row, int column, std::string_view text, int pair) {
  setPair(context, pair);
  writeAt(context, row, column, text);
}

void beep(ProgramContext& context) { context.console().write(context.state.bellText); }

void showDiskNotice(ProgramContext& context) {
  setPair(context, 5);
  context.console().locate(21, 22);
  context.console().write("DO NOT INTERFERE WITH DISK DRIVES");
}

}  // namespace qdn
