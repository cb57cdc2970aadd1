// What the two criteria pages look like: the prompts, the values in their masks, the key-help
// lines and the list of label formats beside the format field.
#pragma once

#include "cuslabel/label_program.hpp"

namespace qdn::cuslabel {

inline constexpr const char* formTitle = "PRINT CUSTOMER MAILING LABELS ROUTINE";

// Draws page 1 or 2 with all its values. With the frame already on the screen only the work
// area is cleared.
void drawCriteriaPage(ProgramContext& context, LabelProgram& program, int page, bool frameShown);

// The rectangle beside the format field that its list box uses, cleared.
void clearFormatBox(ProgramContext& context);
// The list of the five formats beside the format field.
void showFormatBox(ProgramContext& context);

}  // namespace qdn::cuslabel
