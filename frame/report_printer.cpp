// Printer output of the reports, through the printer of the platform.
#include "frame/report_printer.hpp"

#include <optional>

#include "frame/control_flow.hpp"
#include "frame/shelved_job.hpp"
#include "platform/platform_error.hpp"

namespace qdn {

namespace {

// While the printer takes no more of a job or hands it over (a spool command still at work),
// Esc gives the job up; other keys are dropped, as they are between printed lines.
bool keepsWaitingForPrinter(ProgramContext& context) {
  std::optional<platform::Key> key = context.keyboard().check();
  return !key || *key != platform::Key::typed(platform::keys::escape);
}

void send(ProgramContext& context, std::string_view bytes) {
  context.platform.printer.write(bytes, [&context] { return keepsWaitingForPrinter(context); });
}

// After a failure the job is of no use, but the sink must let go of it; a second failure
// would only hide the first.
void closeQuietly(ProgramContext& context) {
  try {
    endPrintJob(context);
  } catch (const platform::PlatformError&) {
  }
}

}  // namespace

void printText(ProgramContext& context, std::string_view text) { send(context, text); }

void printLine(ProgramContext& context, std::string_view text) {
  std::string line(text);
  line += printedLineEnd;
  send(context, line);
}

void printFormFeed(ProgramContext& context) { send(context, printedFormFeed); }

void setUpPrinter(ProgramContext& context, const PrinterSetUp& setUp) {
  const PrinterCodes& codes = context.state.printerCodes;
  if (setUp.lineWidth) context.platform.printer.setLineWidth(*setUp.lineWidth);
  std::string bytes = codes.printerReset;
  if (setUp.condensed) bytes += codes.condensedOn;
  if (setUp.lineSpacing8) bytes += codes.lineSpacing8;
  if (setUp.specialPrint) bytes += codes.specialPrintOn;
  printLine(context, bytes);
  if (setUp.condensedWidensHeader) context.report.wideReport = setUp.condensed ? 1 : 0;
}

void endPrintJob(ProgramContext& context) {
  context.report.printingStarted = false;
  context.platform.printer.endJob([&context] { return keepsWaitingForPrinter(context); });
}

// The shelf's copy is opened before the first byte and put in place only once the printer has
// the job, so it says truly how the job ended; a job whose printer failed is kept as failed.
void runPrintJob(ProgramContext& context, const std::function<void()>& report) {
  ShelvedJob shelved(context);
  try {
    report();
  } catch (const ReportAbandoned&) {
    endPrintJob(context);
    shelved.end(JobEnd::abandoned);
    throw;
  } catch (...) {
    closeQuietly(context);
    throw;
  }
  endPrintJob(context);
  shelved.end(JobEnd::finished);
}

}  // namespace qdn
