// The screens and keys around a printed report: the monitor-or-printer choice, the readiness
// screen, hold/continue/abort between printed lines, and the header of a page. They read and
// set the report variables of the context. Esc at any of them abandons the report by throwing
// ReportAbandoned; CUSLABEL catches it to go back to its form, the other programs' top loop
// shows the main menu again.
#pragma once

#include "frame/program_context.hpp"

namespace qdn {

// Clears the work area and rows 23-25 and asks "[M]-Monitor or [P]-Printer?"; sets
// report.reportDestination to "M" or "P".
void chooseDestination(ProgramContext& context);

// The "CHECK PRINTER" screen; returns when the user presses Enter (at once when
// report.skipReadyWait is 1), then marks printing as started and shows the hold key.
void checkPrinter(ProgramContext& context);

// Called between printed lines: a waiting Esc abandons the report, H holds the print until C
// (Esc during the hold abandons it without a form feed). Keys are taken as they arrive: with
// Caps Lock off, a small h does not hold. Uses the rules of the program running
// (traits.printKeys), or the caller's own.
void pollPrintKeys(ProgramContext& context);
void pollPrintKeys(ProgramContext& context, const PrintKeyRules& rules);

// The hold of the print: row 24 offers C to continue, which comes back; Esc throws
// ReportAbandoned. A beep first where the rules say so.
void holdPrinting(ProgramContext& context);
void holdPrinting(ProgramContext& context, const PrintKeyRules& rules);

// The header of a page, 131 columns wide when report.wideReport is 1, else 79: a rule, the
// store name, the date and "Page Number: ", the title, the subtitle unless it is empty, a rule.
// The width stays in report.headerRuleWidth.
void printPageHeader(ProgramContext& context);

}  // namespace qdn
