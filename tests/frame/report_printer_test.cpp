/*
 * Runs the report-printing calls against a headless printer and compares the exact bytes sent, the
 * number of jobs and the flags left in the context. Single calls come first: line ends, the form
 * feed, and the set-up codes with the line width they give. The RunPrintJob cases then pass a
 * lambda as the report body and end it by returning, by an Escape key, by a printer error or by an
 * error of its own, to pin down which exception reaches the caller and how the job is closed. A
 * second printer, whose finishJob throws, covers a failure in the close itself.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/error.hpp"
#include "frame/report_frame.hpp"
#include "frame/report_printer.hpp"
#include "platform/platform_error.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using platform::Failure;
using platform::PlatformError;

TEST(PrintLine, EndsWithCarriageReturnAndLineFeed) {
  testing::HeadlessProgram program;
  printLine(program.context, "End of Report.");
  printLine(program.context);
  printText(program.context, "A");
  printFormFeed(program.context);
  EXPECT_EQ(program.printed(), "End of Report.\r\n\r\nA\f");
}

TEST(SetUpPrinter, SendsTheCodesAskedForAndOneLineEnd) {
  struct Case {
    const char* name;
    PrinterCodeSet codes;
    PrinterSetUp setUp;
    std::string sent;
    int wideReport;
    int lineWidth;
  };
  // The digit 2 is written as \x32 because a hex escape takes in every hex digit after it: "\x1b2"
  // would be read as one escape.
  const std::string reset = "\x12\x1b\x32";  // condensed off, 6 lines per inch
  // The last row gives its length, 9, because its bytes include a zero, at which a plain C string
  // would end.
  const std::vector<Case> cases = {
      {"plain", PrinterCodeSet::standard, {}, reset + "\r\n", 0, 80},
      {"labels condensed", PrinterCodeSet::standard, {132, true, true, false, false},
       reset + "\x0f\r\n", 1, 132},
      {"statistics condensed", PrinterCodeSet::standard, {std::nullopt, true, false, false, false},
       reset + "\x0f\r\n", 7, 80},  // its header stays as it was
      {"listing, 8 per inch", PrinterCodeSet::standard, {230, false, true, true, false},
       reset + "\x1b\x30\r\n", 0, 230},
      {"listing, everything", PrinterCodeSet::second, {230, true, true, true, true},
       std::string("\x12\x1bX\x00\x1bX\x01\r\n", 9),  // no condensed or 8-per-inch codes
       1, 230},
  };
  for (const Case& c : cases) {
    testing::HeadlessProgram program;
    program.context.state.printerCodes = printerCodesOf(c.codes);
    // Starts at 7, which no set-up writes, so a row expecting 7 proves the flag was left alone and
    // a row expecting 0 proves it was cleared.
    program.context.report.wideReport = 7;
    setUpPrinter(program.context, c.setUp);
    EXPECT_EQ(program.printed(), c.sent) << c.name;
    EXPECT_EQ(program.context.report.wideReport, c.wideReport) << c.name;
    EXPECT_EQ(program.headless.printer.lineWidth(), c.lineWidth) << c.name;
  }
}

TEST(SetUpPrinter, AWideLineFitsOnceTheWidthIsSet) {
  testing::HeadlessProgram program;
  setUpPrinter(program.context, {230, true, true, true, false});
  // Drops the set-up codes from the captured bytes. The width of 230 has to outlast this, since
  // 200 characters do not fit the plain width of 80.
  program.headless.printer.clear();
  printLine(program.context, std::string(200, '-'));
  EXPECT_EQ(program.printed(), std::string(200, '-') + "\r\n");
}

TEST(RunPrintJob, AFinishedReportIsOneJob) {
  testing::HeadlessProgram program;
  runPrintJob(program.context, [&] {
    // Set inside the body, so the check below shows that runPrintJob itself resets it.
    program.context.report.printingStarted = true;
    printLine(program.context, "line");
  });
  EXPECT_EQ(program.headless.printer.jobs(), 1);
  EXPECT_FALSE(program.context.report.printingStarted);
  EXPECT_EQ(program.printed(), "line\r\n");
}

TEST(RunPrintJob, AnAbandonedReportIsHandedOverWithItsFormFeed) {
  testing::HeadlessProgram program(ProgramId::invregst);
  program.context.report.reportDestination = "P";
  // The Escape is queued before the job starts, so the poll finds it after "first" has gone out
  // and throws from the body.
  program.keys().type("\x1b");
  EXPECT_THROW(runPrintJob(program.context,
                           [&] {
                             printLine(program.context, "first");
                             pollPrintKeys(program.context);
                             printLine(program.context, "never");
                           }),
               ReportAbandoned);
  EXPECT_EQ(program.printed(), "first\r\n\f");
  EXPECT_EQ(program.headless.printer.jobs(), 1);
}

// A printer that stops part-way: the failure reaches the caller, the job is closed, and the
// next report starts on a clean line.
TEST(RunPrintJob, APrinterFailingPartWayPropagatesAndClosesTheJob) {
  testing::HeadlessProgram program;
  program.context.state.companyText[1] = "THE VIDEO STORE";
  program.headless.printer.failAfter(85, static_cast<int>(Failure::deviceTimeout));
  // Turns true only if runPrintJob returns normally, so a swallowed failure is caught even when no
  // exception arrives.
  bool claimedPrinted = false;
  try {
    runPrintJob(program.context, [&] {
      program.context.report.printingStarted = true;
      printPageHeader(program.context);
    });
    claimedPrinted = true;
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.failure(), Failure::deviceTimeout);
    EXPECT_EQ(error.device(), "LPT1:");
  }
  EXPECT_FALSE(claimedPrinted);
  EXPECT_FALSE(program.context.report.printingStarted);
  EXPECT_EQ(program.headless.printer.jobs(), 1);

  // Empties the captured bytes but not the job count, which goes on from 1 to 2 below.
  program.headless.printer.clear();
  // 79 characters fit an 80-column line only from its start; a column left over from the broken
  // header would leave too little room.
  runPrintJob(program.context, [&] { printLine(program.context, std::string(79, '=')); });
  EXPECT_EQ(program.printed(), std::string(79, '=') + "\r\n");
  EXPECT_EQ(program.headless.printer.jobs(), 2);
}

// A sink that takes every byte but cannot hand the job over (a spooler that refuses it).
class RefusingPrinter : public platform::Printer {
 public:
  std::string deviceName() const override { return "lp"; }
  std::string bytes;
  int attempts = 0;

 protected:
  void send(std::string_view text) override { bytes += text; }
  void finishJob() override {
    // Counted before the throw, so a test can see that a failed close is not tried again.
    ++attempts;
    throw PlatformError(Failure::deviceFault, "lp -o raw", "lp");
  }
};

// Builds a context by hand round the refusing printer, with the other devices taken from the
// headless platform. Members are initialised in the order they are declared, so data, headless and
// printer must stay above platform and context, which are built from them.
struct RefusingSetUp {
  RefusingSetUp()
      : platform{headless.console, headless.keyboard, headless.clock,
                 printer,          headless.processes, headless.sound},
        context(platform, testing::defaultState(data.prefix()), traitsOf(ProgramId::misclist)) {}

  testing::TempDirectory data;
  platform::HeadlessPlatform headless;
  RefusingPrinter printer;
  platform::Platform platform;
  ProgramContext context;
};

// The body succeeds here and the error comes only from finishJob, so it must get through on the
// normal path too.
TEST(RunPrintJob, AJobThatCannotBeHandedOverIsAFailureNotASuccess) {
  RefusingSetUp refusing;
  bool claimedPrinted = false;
  try {
    runPrintJob(refusing.context, [&] { printLine(refusing.context, "End of Report."); });
    claimedPrinted = true;
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.failure(), Failure::deviceFault);
  }
  EXPECT_FALSE(claimedPrinted);
  EXPECT_EQ(refusing.printer.attempts, 1);
}

TEST(RunPrintJob, ARefusedJobOutweighsTheAbandon) {
  RefusingSetUp refusing;
  refusing.context.report.reportDestination = "P";
  refusing.headless.keyboard.type("\x1b");
  // The Escape raises ReportAbandoned first, then the close throws; the caller gets the second of
  // the two.
  EXPECT_THROW(runPrintJob(refusing.context, [&] { pollPrintKeys(refusing.context); }),
               PlatformError);
  EXPECT_EQ(refusing.printer.bytes, "\f");
}

TEST(RunPrintJob, TheReportsOwnFailureWinsOverAFailedClose) {
  RefusingSetUp refusing;
  // Here the order of rank is reversed: the body's ProgramError is kept and the PlatformError from
  // the close is dropped, though the close is still attempted once.
  EXPECT_THROW(runPrintJob(refusing.context, [] { throw ProgramError(errors::divisionByZero); }),
               ProgramError);
  EXPECT_EQ(refusing.printer.attempts, 1);
}

}  // namespace
}  // namespace qdn
