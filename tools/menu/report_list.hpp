// The list of the jobs on the station's report shelf, newest first, one line each: date, time,
// program, title, pages and how the job ended. Up/Down and PgUp/PgDn choose, Enter reads the
// chosen job, Del removes it after asking, Esc goes back to the menu.
#pragma once

#include <string>

#include "frame/program_context.hpp"
#include "platform/report_shelf.hpp"

namespace qdn {

// "01-04-2027 23:40 CUSSTATS Period 1 ...        12 finished", 78 characters.
std::string reportListLine(const platform::ShelfEntry& entry);

// renderer: the prn2pdf the reader runs for X, "" for the one beside this program.
void runReportList(ProgramContext& context, const std::string& renderer = {});

// The list as a program of its own (menu --reports): in the frame's run, so that a failure is
// the error screen; Esc ends it. The exit status.
int runReportListAlone(ProgramContext& context);

}  // namespace qdn
