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

namespace qdn::franlog {

namespace {

// The text starts at column 1 of its row and holds the left and the right label in one string.
struct Label {
  int row;
  std::string_view text;
};

// Spacing matters: the left colon falls in column 29 and the right one in column 69, just before
// the values at 30 and 70. Where a star belongs, column 28 or 68 is left blank for it.
constexpr Label labels[] = {
    {2, "            $ MOVIE RENTALS :              TOTAL # OF MEMBERS ADDED :"},
    {3, "              $ VCR RENTALS :                TOTAL # OF MOVIES ADDED:"},
    {4, "         $ MEMBERSHIP SALES :                 TOTAL # OF VCR'S ADDED:"},
    {5, "    $(1) NEW (VCR'S-MOVIES) :              TOTAL # OF MOVIES RENTED :"},
    {6, "    $(2) USED (VCR'S-MOVIES):               TOTAL # OF VCR'S RENTED :"},
    {7, "$(3) BLANK TAPE-ACCESSORIES :               TOTAL # OF VCR TURNDOWNS:"},
    {8, "$(4) OTHER(CANDY,POPC,ETC.) :               TOTAL # OF VCR RSVS MADE:"},
    {9, "   $(5) RENT-TO-OWN PAYMENTS:               TOTAL # OF MOVIE RSVS MD:"},
    {10, "                  SALES TAX :                 TOTAL # OF CUST TRANS :"},
    {11, "                TOTAL SALES :             TOTAL # OF BUSINESS VISITS:"},
    {12, "        CASH AT START OF DAY:             TOTAL # OF EMPL TRAIN MTGS:"},
    {13, "  TOTAL CASH TO ACCOUNT FOR :           TOTAL # OF RENT-TO-OWN SALES:"},
    {14, "             REFUNDS/RETURNS:                  TOTAL # OF CALLS MADE:"},
    {15, "      ADVERTISING/PROMOTIONS:            COGS (1A) NEW (VCR'S-MOVS) :"},
    {16, "             FREIGHT/POSTAGE:            COGS (2A) USED (VCR'S-MOVS):"},
    {17, "               MISCELLANEOUS:           COGS (3A) BLANK TAPE-ACCSORS:"},
    {18, "          OPERATING SUPPLIES:           COGS (4A) OTHER (CANDY,ETC.):"},
    {19, "             TOTAL PAY OUTS :            COGS (5A) RENT-TO-OWN (50%):"},
    {20, "                BANK DEPOSIT:"},
    {21, "                CLOSING CASH:"},
    {22, "   TOTAL CASH ACCOUNTED FOR :"},
    {23, "                 OVER/SHORT :"}};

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
  if (line <= 22) return {line + 1, 30, true};
  return {line - 21, 70, line >= 36};
}

// The labels go first because their blanks cover columns 28 and 68 and would wipe out stars
// already there. The note fits at rows 21 and 22 because the right-hand labels end at row 19.
void drawFormTexts(ProgramContext& context) {
  for (const Label& label : labels) writeCells(context, label.text, label.row, 1, 1);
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
