// The spool-command printer with the real spooler in the loop: reports piped into "lp -o raw"
// on a private CUPS scheduler, whose raw queue sends each job to a listener of this test. Run
// through run_cups_tests.sh, which starts the scheduler.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cups/cups_queue.hpp"
#include "cups/loopback_listener.hpp"
#include "frame/control_flow.hpp"
#include "frame/program_runner.hpp"
#include "frame/report_frame.hpp"
#include "frame/report_printer.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using namespace std::chrono_literals;

// Long enough for a loaded machine; a job that does not arrive in time fails the test.
constexpr auto patience = 10s;

// A program on the headless platform whose printer is a sink made from a destination text.
struct SpoolingProgram {
  SpoolingProgram(ProgramId id, const std::string& destination)
      : printer(qdn::platform::makePrinter(destination)),
        backends{headless.console, headless.keyboard, headless.clock,
                 *printer,         headless.processes, headless.sound},
        context(backends, testing::defaultState(data.prefix()), traitsOf(id)) {}

  std::string text(int row, int column, int length) const {
    return headless.console.rowText(row).substr(column - 1, length);
  }

  testing::TempDirectory data;
  platform::HeadlessPlatform headless;
  std::unique_ptr<platform::Printer> printer;
  platform::Platform backends;
  ProgramContext context;
};

// Condensed pages of a member list: the set-up codes, each page's header, lines with every
// byte above 127, printer escape codes and a NUL, filler lines, and the form feed.
void printMemberList(ProgramContext& context, int pages) {
  context.state.companyText[1] = "THE VIDEO STORE";
  context.report.reportTitle = "MEMBER LIST";
  context.report.reportSubtitle = "All Members";
  context.report.printingStarted = true;
  setUpPrinter(context, {132, true, true, false, false});
  std::string highBytes;
  for (int c = 128; c < 256; ++c) highBytes += static_cast<char>(c);
  for (int page = 1; page <= pages; ++page) {
    context.report.pageNumber = static_cast<Number>(page);
    printPageHeader(context);
    printLine(context, highBytes);
    printLine(context, "\x1b" "E" "Caf\x82 Cr\x88me, M\x81nchen \x9b\xe1\xab" "\x1b" "F");
    printLine(context, std::string("before\0after", 12));
    for (int line = 1; line <= 50; ++line)
      printLine(context, std::string(6, static_cast<char>('A' + line % 26)) +
                             std::string(125, static_cast<char>('0' + line % 10)));
    printFormFeed(context);
  }
}

// What a report sends, from the capture printer of the tests.
std::string bytesOf(int pages) {
  testing::HeadlessProgram captured(ProgramId::misclist);
  runPrintJob(captured.context, [&] { printMemberList(captured.context, pages); });
  return captured.printed();
}

// Equal bytes, or where they first differ: a long job printed whole would bury the message.
::testing::AssertionResult sameBytes(const std::string& received, const std::string& sent) {
  if (received == sent) return ::testing::AssertionSuccess();
  std::size_t at = 0;
  while (at < received.size() && at < sent.size() && received[at] == sent[at]) ++at;
  return ::testing::AssertionFailure()
         << "received " << received.size() << " bytes, sent " << sent.size()
         << "; they differ from offset " << at;
}

// Every test gets a listener of its own and the queue pointed at it; whatever a test leaves in
// the queue is cancelled, and the queue takes jobs again.
class SpoolThroughCups : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_FALSE(queue.name().empty())
        << "CUPS_SERVER and QDN_CUPS_QUEUE are not set: run tests/cups/run_cups_tests.sh";
    ASSERT_TRUE(queue.deliverTo(listener.port())) << "lpadmin could not create the queue";
  }
  void TearDown() override {
    if (queue.name().empty()) return;
    queue.cancelAll();
    queue.accept();
  }

  testing::CupsQueue queue{testing::CupsQueue::nameFromEnvironment()};
  testing::LoopbackListener listener;
};

// One page, and a report larger than a pipe holds (the command takes it as it reads).
TEST_F(SpoolThroughCups, AReportArrivesByteForByte) {
  struct Case {
    const char* name;
    int pages;
  };
  const std::vector<Case> cases = {{"one page", 1}, {"twelve pages, over 80 KB", 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SpoolingProgram program(ProgramId::misclist, queue.destination());
    runPrintJob(program.context, [&] { printMemberList(program.context, c.pages); });
    std::optional<std::string> received = listener.receiveJob(patience);
    ASSERT_TRUE(received) << "no job ended at the listener";
    EXPECT_TRUE(sameBytes(*received, bytesOf(c.pages)));
  }
}

TEST_F(SpoolThroughCups, ARefusedJobReachesTheErrorScreenAndIsNotTakenAsPrinted) {
  int jobsBefore = queue.jobsEver();
  ASSERT_GE(jobsBefore, 0);
  ASSERT_TRUE(queue.reject());
  SpoolingProgram program(ProgramId::misclist, queue.destination());
  program.headless.keyboard.press(platform::Key::typed(platform::keys::enter));
  int menus = 0;
  bool claimedPrinted = false;
  auto mainMenu = [&](ProgramContext& context) {
    if (++menus == 1) {
      runPrintJob(context, [&] { printMemberList(context, 1); });
      claimedPrinted = true;
    }
    throw EndProgram{0};
  };
  EXPECT_EQ(runProgram(program.context, mainMenu), 0);
  EXPECT_FALSE(claimedPrinted);
  EXPECT_EQ(menus, 2);  // Enter at the error screen restarted the main menu
  EXPECT_EQ(program.text(1, 7, 18), "  ERROR DETECTED  ");
  EXPECT_EQ(program.text(3, 1, 33), "           ERROR NUMBER:  25/0/0 ");
  EXPECT_EQ(program.text(3, 36, 14), " DEVICE FAULT ");
  EXPECT_EQ(program.text(9, 1, 29), "           ERROR DEVICE:  lp ");
  EXPECT_EQ(queue.jobsEver(), jobsBefore);

  // Taking jobs again, the same printer gets the next report through.
  ASSERT_TRUE(queue.accept());
  runPrintJob(program.context, [&] { printMemberList(program.context, 1); });
  std::optional<std::string> received = listener.receiveJob(patience);
  ASSERT_TRUE(received) << "no job ended at the listener";
  EXPECT_TRUE(sameBytes(*received, bytesOf(1)));
}

}  // namespace
}  // namespace qdn
