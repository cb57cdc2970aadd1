// The demo store's logs hold the figures its invoice days propose: each logged day, read again
// from its invoice file, gives the same proposed lines to the cent.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "frame/numbers.hpp"
#include "franlog/day_figures.hpp"
#include "franlog/franchise_log.hpp"
#include "platform/directory.hpp"
#include "support/headless_program.hpp"

namespace qdn::franlog {
namespace {

constexpr int proposedLines[] = {1, 2, 3, 4, 6, 7, 9, 23, 26, 27, 31, 36};

TEST(DemoDayFigures, EveryLoggedDayProposesWhatItsLogHolds) {
  qdn::testing::HeadlessProgram program(ProgramId::franlog);
  std::string command = std::string(QDN_BINARY_DIR) + "/bin/mkdemo " + program.data.prefix() +
                        " --today 12-24-2026 > /dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  auto logs = platform::listFiles(program.data.prefix(), "*.LOG");
  ASSERT_EQ(logs.size(), 4u);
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

}  // namespace
}  // namespace qdn::franlog
