// The printed list: the page header every report carries, titled "STORE CHECK", then the lines.
#pragma once

#include "frame/program_context.hpp"
#include "look/check_line.hpp"

namespace qdn::look {

inline constexpr const char* reportTitle = "STORE CHECK";

// The CHECK PRINTER screen, then the list as one print job. Esc there abandons it
// (ReportAbandoned); a printer failure propagates to the error screen.
void printCheckList(ProgramContext& context, const CheckLines& lines);

}  // namespace qdn::look
