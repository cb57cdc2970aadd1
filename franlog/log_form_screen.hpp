// What the form shows: its labels, the note on the figures the computer makes, and each line's
// value through its mask with the totals that depend on it.
#pragma once

#include "frame/program_context.hpp"
#include "franlog/log_program.hpp"

namespace qdn::franlog {

struct LinePlace {
  int row = 0;
  int column = 0;
  bool money = true;
};
// Where line i (1..40) stands and what it holds.
LinePlace placeOf(int line);

void drawFormTexts(ProgramContext& context);
// Line i at its place, then the totals that follow from it, each computed and shown.
void showLine(ProgramContext& context, LogProgram& program, int line);

}  // namespace qdn::franlog
