// The form's labels and values: labels in pair 1, values in pair 2 at column 46, each drawn
// through its mask so that a shorter value wipes out a longer one.
#pragma once

#include "invregst/register_program.hpp"

namespace qdn::invregst {

inline constexpr int valueColumn = 46;
inline constexpr int dateRow = 3, firstInvoiceRow = 4, lastInvoiceRow = 5, firstAnswerRow = 7;

// The whole form inside a frame already on the screen.
void drawFormLabels(ProgramContext& context, const RegisterProgram& program);
// Rows 4 and 5, whose prompts name the day's count.
void drawRangePrompts(ProgramContext& context, const RegisterProgram& program);
void drawFormValues(ProgramContext& context, const RegisterProgram& program);

}  // namespace qdn::invregst
