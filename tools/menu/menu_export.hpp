// The menu's export form, "E - EXPORT": what to export, the store or the days, the format;
// then the sheet goes into the station's export directory under a name of the kind and
// today's date (a number added rather than any file replaced), and the form shows that name.
#pragma once

#include "frame/program_context.hpp"

namespace qdn {

// The menu's letter for the form.
inline constexpr char exportChoiceLetter = 'E';

// Runs the form until the sheet is written and its name acknowledged, or Esc leaves it.
void runExportForm(ProgramContext& context);

}  // namespace qdn
