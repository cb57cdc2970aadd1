// INVREGST's register kept on the report shelf as the printer received it, under the day it
// covers. Its sheets end in form feeds, so the printer's pages are the form feeds.
#include <gtest/gtest.h>

#include "invregst/register_day.hpp"
#include "invregst/register_scenario.hpp"
#include "support/shelf_and_file.hpp"

namespace qdn {
namespace {

using testing::RegisterScenario;

TEST(RegisterOnTheShelf, TheRegisterIsKeptUnderItsDay) {
  RegisterScenario day;
  addRegisterDay(day);
  testing::ShelfAndFile shelf(day);
  day.keys().type(testing::printNow);
  EXPECT_EQ(day.run(), "waiting");
  std::string title = day.context.report.reportName;
  EXPECT_TRUE(title.starts_with("Invoice Register for ")) << title;
  int formFeeds = static_cast<int>(testing::countOf(day.printed(), "\f"));
  testing::expectOneJobAsPrinted(shelf, day, "INVREGST", "finished", title, formFeeds);
}

}  // namespace
}  // namespace qdn
