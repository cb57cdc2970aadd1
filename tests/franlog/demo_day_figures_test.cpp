// The demo store's logs hold the figures its invoice days propose: each logged day, read again
// from its invoice file, gives the same proposed lines to the cent; and every invoice day gives
// the figures the demo itself reckons from the invoices it wrote.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frame/numbers.hpp"
#include "franlog/day_figures.hpp"
#include "records/day_log.hpp"
#include "platform/directory.hpp"
#include "support/headless_program.hpp"
#include "tools/demo/demo_logs.hpp"
#include "tools/demo/demo_store.hpp"

namespace qdn::franlog {
namespace {

constexpr int proposedLines[] = {1, 2, 3, 4, 6, 7, 9, 23, 26, 27, 31, 36};

// A day's invoice file as the demo's writer holds it: the header, then every whole record.
demo::InvoiceDay invoiceDayOf(const std::string& bytes, const std::string& date) {
  constexpr auto length = static_cast<std::size_t>(InvoiceLayout::length);
  demo::InvoiceDay day{date, InvoiceFileHeader(std::string_view(bytes).substr(0, length)), {}};
  for (std::size_t at = length; at + length <= bytes.size(); at += length)
    day.invoices.emplace_back(std::string_view(bytes).substr(at, length));
  return day;
}

TEST(DemoDayFigures, EveryLoggedDayProposesWhatItsLogHolds) {
  qdn::testing::HeadlessProgram program(ProgramId::franlog);
  std::string command = std::string(QDN_BINARY_DIR) + "/bin/mkdemo " + program.data.prefix() +
                        " --today 12-24-2026 > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto logs = platform::listFiles(program.data.prefix(), "*.LOG");
  ASSERT_EQ(logs.size(), static_cast<std::size_t>(demo::loggedDays));
  for (const std::string& name : logs) {
    std::string date = name.substr(0, 6) + "20" + name.substr(6, 2);
    SCOPED_TRACE(date);
    std::optional<LogValues> log = loadLog(program.context.state, date);
    ASSERT_TRUE(log);
    DayFigures figures = computeDayFigures(program.context, date);
    for (int line : proposedLines)
      EXPECT_EQ(numberText(roundCents(figures[static_cast<std::size_t>(line)])),
                (*log)[static_cast<std::size_t>(line)])
          << "line " << line;
    EXPECT_GT(logNumber(*log, 31), 10) << "a day of few invoices shows little";
  }
}

// Each of the 14 invoice days against the demo's own reading of the invoices it wrote, taken
// before the run marks any of them BAD: every line the same to the last bit.
TEST(DemoDayFigures, EveryInvoiceDayProposesWhatItsInvoicesAddUpTo) {
  qdn::testing::HeadlessProgram program(ProgramId::franlog);
  demo::writeDemoStore({.directory = program.data.prefix(), .today = "12-24-2026"});
  auto days = platform::listFiles(program.data.prefix(), "*.INV");
  ASSERT_EQ(days.size(), static_cast<std::size_t>(demo::invoiceDays));
  for (const std::string& name : days) {
    std::string date = name.substr(0, 6) + "20" + name.substr(6, 2);
    SCOPED_TRACE(date);
    demo::InvoiceDay written = invoiceDayOf(program.data.read(name), date);
    DayFigures figures = computeDayFigures(program.context, date);
    auto expected = demo::proposedFigures(written);
    for (int line = 1; line <= logLines; ++line) {
      auto i = static_cast<std::size_t>(line);
      EXPECT_EQ(figures[i], expected[i]) << "line " << line;
    }
    EXPECT_EQ(figures[31], static_cast<Number>(written.invoices.size()));
    EXPECT_GT(figures[1], 0) << "a day of few rentals shows little";
  }
}

}  // namespace
}  // namespace qdn::franlog
