// The range prompts are led by blanks so that their colon stays in column 45 for a count of
// up to 4 digits; a longer count pushes them right.
#include "invregst/criteria_form_screen.hpp"

#include <array>
#include <string>
#include <string_view>

#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"

namespace qdn::invregst {

namespace {

// Draws the criteria form in two layers: labels whose colon falls in column 45, and values laid
// from column 46 on through masks that begin with a blank. The answer labels and the include
// answers are matched by position alone, label i and answer i sharing row firstAnswerRow + i, so
// both arrays must keep the same order. Rows and value column come from the header's constants,
// which the two layers share.
constexpr std::array<std::string_view, 5> answerLabels = {
    "        INCLUDE \"CHECKED OUT\" INVOICES (Y/N): ",
    "       INCLUDE \"PARTIALLY IN\" INVOICES (Y/N): ",
    "         INCLUDE \"CHECKED IN\" INVOICES (Y/N): ",
    "             INCLUDE \"VOIDED\" INVOICES (Y/N): ",
    "                INCLUDE \"BAD\" INVOICES (Y/N): ",
};

Number numberOf(const Text& text) { return static_cast<Number>(textToNumber(text)); }

}  // namespace

void drawRangePrompts(ProgramContext& context, const RegisterProgram& program) {
  std::string highest = numberText(static_cast<Number>(program.invoiceCount));
  // A count of 37 gets two leading blanks and 1203 gets none. The size is tested first because it
  // is unsigned: 4 - 5 would wrap to a huge length.
  std::string lead(highest.size() < 4 ? 4 - highest.size() : 0, ' ');
  writeAt(context, firstInvoiceRow, 1,
          lead + "            START AT INVOICE NUMBER (1-" + highest + "): ", 1);
  writeAt(context, lastInvoiceRow, 1,
          lead + "              END AT INVOICE NUMBER (1-" + highest + "): ", 1);
}

void drawFormLabels(ProgramContext& context, const RegisterProgram& program) {
  writeAt(context, dateRow, 1, "                                 REPORT DATE: ", 1);
  drawRangePrompts(context, program);
  for (std::size_t i = 0; i < answerLabels.size(); ++i)
    writeAt(context, firstAnswerRow + static_cast<int>(i), 1, answerLabels[i], 1);
}

void drawFormValues(ProgramContext& context, const RegisterProgram& program) {
  const RegisterCriteria& criteria = program.criteria;
  writeAt(context, dateRow, valueColumn, formatMask(" \\        \\ ", criteria.reportDate), 2);
  // The date mask covers 12 columns, 46 to 57, so the weekday starts at 58. Its seven trailing
  // blanks wipe out the end of a longer name drawn before.
  writeAt(context, dateRow, valueColumn + 12, "   (" + program.weekday + ")       ", 1);
  writeAt(context, firstInvoiceRow, valueColumn,
          formatMask(" ####", numberOf(criteria.firstInvoice)), 2);
  writeAt(context, lastInvoiceRow, valueColumn, formatMask(" ####", numberOf(criteria.lastInvoice)),
          2);
  for (std::size_t i = 0; i < criteria.include.size(); ++i)
    writeAt(context, firstAnswerRow + static_cast<int>(i), valueColumn,
            formatMask(" ! ", criteria.include[i]), 2);
}

}  // namespace qdn::invregst
