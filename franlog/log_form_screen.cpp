// The form's screen: labels written straight into the cells in pair 1, the note and the
// asterisks of the figures the computer makes in pair 9, and the values through their masks.
#include "franlog/log_form_screen.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "frame/video.hpp"
#include "franlog/log_totals.hpp"
#include "records/day_log.hpp"

namespace qdn::franlog {

namespace {

// Row r holds the money figure of line r - 1 at the left and, from row 2 to 19, the figure of
// line r + 21 at the right, each label ending just before its value.
std::string labelRow(int row) {
  auto padded = [](std::string_view text, std::size_t width) {
    return std::string(width - std::min(width, text.size()), ' ') + std::string(text);
  };
  std::string text = padded(logField(row - 1).formText, 29);
  if (row + 21 <= formLines) text += padded(logField(row + 21).formText, 40);
  return text;
}

constexpr int leftStars[] = {2, 3, 4, 5, 7, 8, 10, 11, 13, 19, 22, 23};
constexpr int rightStars[] = {2, 5, 6, 10, 15};

void writeCells(ProgramContext& context, std::string_view text, int row, int column, int pair) {
  writeScreenText(context, 0, text, row, column, pairAttribute(context, pair));
}

// The over/short label tells at a glance which way the drawer is out.
void showOverShort(ProgramContext& context, const LogProgram& program) {
  double overShort = logNumber(program.values, 22);
  if (overShort == 0) {
    writeAt(context, 23, 18, "OVER/SHORT", 1);
  } else if (overShort < 0) {
    // Both halves are rewritten in each case, so the highlight of an earlier result cannot remain.
    // "OVER/" takes columns 18 to 22, "SHORT" starts at 23.
    writeAt(context, 23, 18, "OVER/", 1);
    writeAt(context, 23, 23, "SHORT", 5);
  } else {
    writeAt(context, 23, 18, "OVER", 5);
    writeAt(context, 23, 22, "/SHORT", 1);
  }
}

// Only the screen gets the masked number; the stored text is not altered. Columns up to 80 are
// free, so a value at column 70 is cut to 11 characters.
void showValue(ProgramContext& context, const LogProgram& program, int line) {
  LinePlace place = placeOf(line);
  auto value = static_cast<Number>(logNumber(program.values, line));
  std::string shown = formatMask(place.money ? "######.##" : "#########", value);
  // A value too wide for its mask is shown whole as far as the row reaches.
  shown.resize(std::min<std::size_t>(shown.size(), static_cast<std::size_t>(81 - place.column)));
  // Totals use pair 1, the same as the labels, and lines that can be typed use pair 2.
  writeAt(context, place.row, place.column, shown, isComputedLine(line) ? 1 : 2);
  if (line == 22) showOverShort(context, program);
}

}  // namespace

LinePlace placeOf(int line) {
  bool money = logField(line).kind == LogKind::money;
  if (line <= 22) return {line + 1, 30, money};
  return {line - 21, 70, money};
}

void drawFormTexts(ProgramContext& context) {
  for (int row = 2; row <= 23; ++row) writeCells(context, labelRow(row), row, 1, 1);
  writeCells(context, "  *NOTE: An asterisk denotes that the ", 21, 40, 9);
  writeCells(context, "         computer calculated the figure.", 22, 40, 9);
  for (int row : leftStars) writeCells(context, "*", row, 28, 9);
  for (int row : rightStars) writeCells(context, "*", row, 68, 9);
}

// This changes program.values as well as the screen, even in remove mode, where the recomputed
// totals are never saved. A total is computed just before it is shown, and an overflow in
// computeTotal ends the drawing with a ProgramError.
void showLine(ProgramContext& context, LogProgram& program, int line) {
  showValue(context, program, line);
  for (int total : dependentsOf(line)) {
    computeTotal(program.values, total);
    showValue(context, program, total);
  }
}

}  // namespace qdn::franlog
