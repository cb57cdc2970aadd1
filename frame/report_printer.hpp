// What the reports send to the printer: text, lines ending in CR LF (a line printer on a raw
// queue needs both), the form feed, the set-up codes before the first page, and the end of the
// job. A printer that fails throws the PlatformError it reports; nothing here swallows it.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "frame/program_context.hpp"

namespace qdn {

inline constexpr std::string_view printedLineEnd = "\r\n";
inline constexpr std::string_view printedFormFeed = "\x0c";

// Bytes without a line end.
void printText(ProgramContext& context, std::string_view text);
// The text and CR LF.
void printLine(ProgramContext& context, std::string_view text = {});
// Character 12 alone: the page is ejected.
void printFormFeed(ProgramContext& context);

// The set-up a report asks for before its first page.
struct PrinterSetUp {
  std::optional<int> lineWidth;  // characters before the printer breaks a line itself
  bool condensed = false;
  bool condensedWidensHeader = true;  // CUSSTATS keeps its 79-column header (wideReport 0)
  bool lineSpacing8 = false;
  bool specialPrint = false;
};

// Sends printerReset, then condensedOn, lineSpacing8 and specialPrintOn as asked, and one line
// end; sets the line width when given and report.wideReport = 1 for condensed print, else 0.
void setUpPrinter(ProgramContext& context, const PrinterSetUp& setUp);

// Hands the job over (a spooled job is only then printed). Throws the PlatformError when the
// job did not get through: a report is never taken as printed before this has returned. Esc
// while the printer is still at the job gives it up (a device timeout).
void endPrintJob(ProgramContext& context);

// Runs a printed report as one printer job. When the report ends, or is abandoned by Esc, the
// job is handed over with endPrintJob (whose failure then propagates). When the report fails,
// the job is still closed, so the next report starts clean, and the report's own failure
// propagates.
void runPrintJob(ProgramContext& context, const std::function<void()>& report);

}  // namespace qdn
