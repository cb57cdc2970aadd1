// What the menu tells about printing: where the station's reports go ("Printer: " and the
// destination in words), the choice of the report shelf, and, when a program comes back, what
// it printed, from the shelf's index: "CUSLABEL printed 1 report (12 pages) - R to read it".
#pragma once

#include <string>
#include <string_view>

#include "frame/program_context.hpp"

namespace qdn {

// A slot of handOverText no program gives a role (as the menu's others, menu_screen.hpp): the
// newest job on the shelf when the menu started the program now running, by its stem, or "-"
// when there was none. A time would not do: a job and the next start may share a second.
inline constexpr int startedAtSlot = 96;

// "Printer: file /srv/store/PRINTER.OUT".
std::string printerLine(const ProgramContext& context);

// Notes the shelf as a program is started, for printedLine when it comes back.
void noteProgramStart(ProgramContext& context);

// The jobs of this program and station on the shelf since it was started: "CUSSTATS printed 2
// reports (15 pages) - R to read them"; "" when there are none or there is no shelf.
std::string printedLine(ProgramContext& context, std::string_view program);

// The line of a program that came back: what it printed, else the line of returnedLine.
std::string comeBackLine(ProgramContext& context);

// "R" and its words at the row, as the menu's other entries.
void showReportsChoice(ProgramContext& context, int row);

}  // namespace qdn
