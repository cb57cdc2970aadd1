// The end of a print job through a spool command that does not end: Esc at the keyboard gives
// the job up, the error screen says the printer timed out, and the command is gone.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/program_runner.hpp"
#include "frame/report_frame.hpp"
#include "frame/report_printer.hpp"
#include "platform/printer.hpp"
#include "support/headless_program.hpp"
#include "support/spool_commands.hpp"

namespace qdn {
namespace {

using namespace std::chrono_literals;

// A program on the headless platform whose printer is a spool command that never ends. Its
// patience is long: only Esc ends the wait within the test.
struct StuckSpooler {
  StuckSpooler()
      : printer(platform::makeSpoolPrinter(
            testing::selfReportingCommand(data.file("pids"), "sleep 1000"), {60s, 300ms, 200ms})),
        backends{headless.console, headless.keyboard,  headless.clock,
                 *printer,         headless.processes, headless.sound},
        context(backends, testing::defaultState(data.prefix()), traitsOf(ProgramId::misclist)) {}

  std::string text(int row, int column, int length) const {
    return headless.console.rowText(row).substr(column - 1, length);
  }

  testing::TempDirectory data;
  platform::HeadlessPlatform headless;
  std::unique_ptr<platform::Printer> printer;
  platform::Platform backends;
  ProgramContext context;
};

// Esc while the job is handed over, either the only Esc or the second after one that abandoned
// the report between lines (its form feed is then part of the job); or Esc while the report is
// still printing a job larger than the pipe, which the spooler never takes.
TEST(PrintJobWait, EscWhileTheSpoolerIsAtTheJobGivesItUpAsATimeout) {
  struct Case {
    const char* name;
    const char* keys;
    bool pollsBetweenLines;
    int lines;
  };
  const Case cases[] = {
      {"Esc after the report", "\x1b\r", false, 1},
      {"Esc, then Esc again while it is handed over", "\x1b\x1b\r", true, 1},
      {"Esc while a long report waits for the spooler", "\x1b\r", false, 40000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StuckSpooler program;
    program.context.report.reportDestination = "P";
    program.headless.keyboard.type(c.keys);
    int menus = 0;
    bool claimedPrinted = false;
    auto mainMenu = [&](ProgramContext& context) {
      if (++menus == 1) {
        runPrintJob(context, [&] {
          for (int line = 1; line < c.lines; ++line) printLine(context, std::string(78, 'x'));
          printLine(context, "End of Report.");
          if (c.pollsBetweenLines) pollPrintKeys(context);
        });
        claimedPrinted = true;
      }
      throw EndProgram{0};
    };
    EXPECT_EQ(runProgram(program.context, mainMenu), 0);
    EXPECT_FALSE(claimedPrinted);
    EXPECT_EQ(menus, 2);  // Enter at the error screen restarted the main menu
    EXPECT_EQ(program.text(3, 1, 33), "           ERROR NUMBER:  24/0/0 ");
    EXPECT_EQ(program.text(3, 36, 16), " DEVICE TIMEOUT ");
    EXPECT_EQ(program.text(9, 1, 31), "           ERROR DEVICE:  echo ");
    std::vector<pid_t> pids = testing::waitForPids(program.data.file("pids"), 2);
    ASSERT_EQ(pids.size(), 2u);
    EXPECT_TRUE(testing::allEnded(pids));
  }
}

}  // namespace
}  // namespace qdn
