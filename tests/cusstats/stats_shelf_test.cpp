// CUSSTATS's reports kept on the report shelf as the printer received them.
#include <gtest/gtest.h>

#include "cusstats/stats_reports.hpp"
#include "stats_scenario.hpp"
#include "support/shelf_and_file.hpp"

namespace qdn::cusstats {
namespace {

using testing::countOf;
using testing::ShelfAndFile;
using testing::StatsScenario;
using testing::TestCustomer;

// The job's title is the subtitle of the reports: the period they cover. The reports end every
// page with a form feed, so the printer's pages are the form feeds.
TEST(StatisticsOnTheShelf, TheJobIsKeptAsTheFilePrinterGotIt) {
  StatsScenario program;
  program.add(1, 1,
              TestCustomer("SMITH", "JOHN", "1")
                  .periodC("40", "2", "120.50")
                  .visits("01-15-1990", "06-14-1990"));
  ShelfAndFile shelf(program);
  program.start();
  program.keys().typeWhenAsked("\r");
  ASSERT_EQ(program.print(), "done");
  int formFeeds = static_cast<int>(countOf(program.printed(), "\f"));
  EXPECT_GT(formFeeds, 1);
  testing::expectOneJobAsPrinted(shelf, program, "CUSSTATS", "finished",
                                 program.context.report.reportSubtitle, formFeeds);
  EXPECT_NE(program.context.report.reportSubtitle, "");
}

}  // namespace
}  // namespace qdn::cusstats
