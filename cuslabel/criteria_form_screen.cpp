// Prompts go in pair 1 and values in pair 2; every value is drawn through its edit mask so that
// a shorter value wipes out a longer one.
#include "cuslabel/criteria_form_screen.hpp"

#include <array>
#include <string_view>

#include "cuslabel/criteria_form_fields.hpp"
#include "cuslabel/label_criteria.hpp"
#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "frame/video.hpp"

namespace qdn::cuslabel {

namespace {

// Prompt i of page 1 stands on row 3 + i, so the 19 prompts fill rows 3 to 21. Their order must
// agree with the rows in the field table.
constexpr int firstPromptRow = 3;
constexpr int valueColumn = 51;  // where the prompts of page 1 end

// The first prompt is eight characters shorter than the ones below because it follows " PAGE 1 "
// on the same row. With that its last blank also falls on column 51, where the value's mask begins
// with a blank of its own.
constexpr std::array<std::string_view, 19> firstPagePrompts{
    "   SORT BY (C-CITY, Z-ZIP CODE, N-NUMBER): ",
    "          STORE NUMBER TO USE (1, 2, 3, 4, A-ALL): ",
    "                         START AT CUSTOMER NUMBER: ",
    "                           END AT CUSTOMER NUMBER: ",
    "                  INCLUDE \"CURRENT MEMBERS\" (Y/N):    ONLY INCLUDE CUSTOMERS",
    "                  INCLUDE \"EXPIRED MEMBERS\" (Y/N):    WITH NEG ACCOUNT BAL:",
    "                      INCLUDE \"NON MEMBERS\" (Y/N): ",
    "         INCLUDE CUSTOMERS WHO OWN A PLAYER (Y/N): ",
    "  INCLUDE CUSTOMERS WHO DO NOT OWN A PLAYER (Y/N): ",
    "  INCLUDE ONLY MEMBERS WHO JOINED BEFORE:              AND AFTER: ",
    "  INCLUDE ONLY MEMBERS WHO EXPIRE BEFORE:              AND AFTER: ",
    "ONLY CUSTMS WHOSE FIRST VISIT WAS BEFORE:              AND AFTER: ",
    " ONLY CUSTMS WHOSE LAST VISIT WAS BEFORE:              AND AFTER: ",
    "  ONLY CUSTOMERS WITH A BIRTHDAY BETWEEN:                    AND: ",
    "  ONLY CUSTMS WITH AN ANIVERSARY BETWEEN:                    AND: ",
    "     USE STATISTICS FOR PERIOD (A, B, C): ",
    "        MINIMUM MOVIE RENTS FOR PERIOD C:                MAXIMUM: ",
    "       MINIMUM PLAYER RENTS FOR PERIOD C:                MAXIMUM: ",
    "      MINIMUM DOLLARS SPENT FOR PERIOD C:                MAXIMUM: ",
};

constexpr std::array<std::string_view, 6> printOptionPrompts{
    "                  USE FORMAT (1-5): ", "ADDRESS CORRECTION REQUESTED (Y/N): ",
    "PRINT CUSTOMER NUMBER ON LBL (Y/N): ", " PAUSE BETWEEN EACH CITY/ZIP (Y/N): ",
    "         USE CONDENSED PRINT (Y/N): ", "           USE SPECIAL PRINT (Y/N): ",
};

constexpr int periodLetterColumn = 40;  // the C of "FOR PERIOD C" on rows 19 to 21
constexpr int formatBoxColumn = 43;

// The masks passed in begin with a blank, so the value itself starts one column right of the
// field's column. Callers that add a word after the value write it without a position, straight on
// from here.
void writeMasked(ProgramContext& context, const FormField& field, std::string_view mask,
                 const MaskValue& value) {
  writeAt(context, field.row, field.column, formatMask(mask, value), 2);
}

Number numberOf(const Text& text) { return static_cast<Number>(textToNumber(text)); }

// The shorter words carry trailing blanks to wipe out "-CUSTOMER NUMBER" when the order changes. Z
// has no test of its own; whatever is not C or N shows as zip code.
std::string_view sortOrderWord(const Text& order) {
  if (order == "C") return "-CITY             ";
  if (order == "N") return "-CUSTOMER NUMBER";
  return "-ZIP CODE                ";
}

// Rows 5 and 6 carry the bounds of the customer range of the store shown: 1-0 for all stores.
void showCustomerRangePrompts(ProgramContext& context, const LabelProgram& program) {
  // These replace the plain prompts 2 and 3 of the page 1 table, which stand on the same rows.
  RangePrompts prompts =
      customerRangePrompts(highestOfStore(program, chosenStore(program)), valueColumn);
  writeAt(context, 5, 1, prompts.start, 1);
  writeAt(context, 6, 1, prompts.end, 1);
}

// The " NA     " is wider than the number mask, so it covers a number drawn there before. It goes
// in the prompts' pair because the cursor passes over the field while all stores are chosen.
void showCustomerNumber(ProgramContext& context, const LabelProgram& program,
                        const FormField& field) {
  if (chosenStore(program) == 0) {
    writeAt(context, field.row, field.column, " NA     ", 1);
  } else {
    writeMasked(context, field, " ####", numberOf(program.criteria[field.entry]));
  }
}

// A new store changes the range too, so showing this one field redraws the bounds in the prompts
// and both customer numbers. The criteria must already hold the new range when this runs. The
// calls back into displayLabelCriterion end there, since a customer number draws nothing but
// itself.
void showStore(ProgramContext& context, LabelProgram& program, const FormField& field) {
  writeAt(context, field.row, field.column, " " + program.criteria[field.entry], 2);
  showCustomerRangePrompts(context, program);
  displayLabelCriterion(context, program, entry::firstCustomer);
  displayLabelCriterion(context, program, entry::lastCustomer);
}

// The letter is also written over the C that the prompts of rows 19 to 21 have at column 40, so
// those prompts must be on the screen first.
void showPeriod(ProgramContext& context, const Text& value, const FormField& field) {
  writeMasked(context, field, " !", value);
  Text letter = formatMask("!", value);
  for (int row = 19; row <= 21; ++row) writeAt(context, row, periodLetterColumn, letter, 1);
}

// The description continues right after the digit, in the prompts' pair. The correction line is
// redrawn because it switches between its value and NA with the format.
void showFormat(ProgramContext& context, LabelProgram& program, const FormField& field) {
  writeMasked(context, field, " #", numberOf(program.criteria[field.entry]));
  setPair(context, 1);
  context.console().write("-" + Text(formatDescription(chosenFormat(program))));
  displayLabelCriterion(context, program, entry::addressCorrection);
}

// Both forms are three characters wide, so either one wipes out the other.
void showAddressCorrection(ProgramContext& context, const LabelProgram& program,
                           const FormField& field) {
  if (chosenFormat(program) == 5) {
    writeMasked(context, field, " ! ", program.criteria[field.entry]);
  } else {
    writeAt(context, field.row, field.column, " NA", 1);
  }
}

void drawFrame(ProgramContext& context, bool frameShown) {
  if (frameShown) {
    clearWindow(context, 2, 1, 21, 80);
  } else {
    showFrame(context, formTitle, 2);
  }
}

// Prompts come before values: their lines run across the value columns with blanks, as between
// BEFORE and AND AFTER, and would wipe out values already drawn. Entries 1 to 28 are followed by
// the negative balance entry, whose number is out of sequence.
void drawFirstPage(ProgramContext& context, LabelProgram& program) {
  writeAt(context, firstPromptRow, 1, " PAGE 1 ", 3);
  setPair(context, 1);
  context.console().write(firstPagePrompts[0]);
  for (std::size_t i = 1; i < firstPagePrompts.size(); ++i)
    writeAt(context, firstPromptRow + static_cast<int>(i), 1, firstPagePrompts[i], 1);
  for (int k = 1; k < entry::format; ++k) displayLabelCriterion(context, program, k);
  displayLabelCriterion(context, program, entry::negativeBalance);
}

// City c of the grid: seven to a column, the last column holding four.
void showCityLabel(ProgramContext& context, const LabelProgram& program, int c) {
  // Here c counts from 1, while the field table counts its cities from 0. City 8 goes to row 14,
  // column 21, and its value to column 37 of the same row; city 25 goes to row 17, column 61.
  int column = 1 + 20 * ((c - 1) / 7);
  int row = 14 + (c - 1) % 7;
  writeAt(context, row, column, formatMask("\\             \\: ", program.cityLabel[c]), 1);
}

void drawSecondPage(ProgramContext& context, LabelProgram& program) {
  writeAt(context, firstPromptRow, 1, " PAGE 2 ", 3);
  for (std::size_t i = 0; i < printOptionPrompts.size(); ++i)
    writeAt(context, 5 + static_cast<int>(i), 1, printOptionPrompts[i], 1);
  // The colour display's own pair; a monochrome one has no red to give.
  bool colour = context.state.displayType == colourDisplay;
  writeAt(context, 12, 1, "WHICH CITIES TO INCLUDE IN MAILER:", colour ? 3 : 6);
  for (int c = 1; c <= cityCount; ++c) showCityLabel(context, program, c);
  for (int k = entry::format; k <= entry::lastCity; ++k) displayLabelCriterion(context, program, k);
}

}  // namespace

// Draws one entry at the place and in the manner its field row gives. The lookup comes first on
// purpose: for a k outside 1 to 60 it throws before the criteria are indexed.
void displayLabelCriterion(ProgramContext& context, LabelProgram& program, int k) {
  const FormField& field = fieldOfEntry(k);
  const Text& value = program.criteria[k];
  switch (shownOf(field)) {
    case Shown::sortOrder:
      writeMasked(context, field, " !", value);
      setPair(context, 1);
      context.console().write(sortOrderWord(value));
      break;
    case Shown::store: showStore(context, program, field); break;
    case Shown::customerNumber: showCustomerNumber(context, program, field); break;
    case Shown::yesNo: writeMasked(context, field, " !", value); break;
    case Shown::date: writeMasked(context, field, " \\        \\ ", value); break;
    case Shown::period: showPeriod(context, value, field); break;
    case Shown::count: writeMasked(context, field, " ####", numberOf(value)); break;
    case Shown::dollars: writeMasked(context, field, " ####.##", numberOf(value)); break;
    case Shown::format: showFormat(context, program, field); break;
    case Shown::addressCorrection: showAddressCorrection(context, program, field); break;
  }
  // Several branches end in pair 1; whoever writes next finds pair 2 whichever entry was shown.
  setPair(context, 2);
}

void drawCriteriaPage(ProgramContext& context, LabelProgram& program, int page, bool frameShown) {
  drawFrame(context, frameShown);
  if (page == firstPage) {
    drawFirstPage(context, program);
  } else {
    drawSecondPage(context, program);
  }
}

// Row 5 is not cleared here. The list's heading there covers columns 43 to 72 and disappears when
// showFormat writes the description again, from column 39 on.
void clearFormatBox(ProgramContext& context) { clearWindow(context, 6, formatBoxColumn, 11, 80); }

void showFormatBox(ProgramContext& context) {
  // Blanks from column 38 to 77 remove the dash and description of the current format, which would
  // otherwise show on both sides of the heading.
  writeAt(context, 5, 38, Text(40, ' '), 1);
  writeAt(context, 5, formatBoxColumn, "LABEL FORMAT OPTIONS AVAILABLE", 1);
  writeAt(context, 6, formatBoxColumn, "-------------------------------------", 1);
  // The formats take rows 7 to 11, and 11 is the last row clearFormatBox clears; a sixth format
  // would need a taller box there.
  for (int format = 1; format <= formatCount; ++format)
    writeAt(context, 6 + format, formatBoxColumn,
            numberText(static_cast<Number>(format)) + "-" + Text(formatDescription(format)), 1);
  setPair(context, 2);
}

}  // namespace qdn::cuslabel
