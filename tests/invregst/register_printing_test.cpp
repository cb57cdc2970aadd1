// The printed register of a day built by code, from the form's Esc to the last form feed: the
// goldens hold every line, mask and sheet break. The day's file afterwards differs from the
// original only by the marks the run made.
#include <gtest/gtest.h>

#include <string>

#include "invregst/register_day.hpp"
#include "invregst/register_printing.hpp"
#include "invregst/register_scenario.hpp"

namespace qdn {
namespace {

using testing::countOf;
using testing::printNow;
using testing::RegisterScenario;
using testing::TestInvoice;
using testing::toBadAnswer;

TEST(RegisterPrinting, TheDefaultRegisterLeavesBadInvoicesOut) {
  RegisterScenario day;
  addRegisterDay(day);
  day.keys().type(printNow);
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_TRUE(testing::matchesRegisterPrint("default", day.printed()));
  // Invoice 7 is marked and counted; nothing else of the file moved.
  RegisterScenario original;
  addRegisterDay(original);
  original.writeFiles();
  std::string expected = original.day();
  expected.replace(7 * 1112 + 30, 2, "B ");  // invoice 7 is record 8
  expected.replace(3, 3, "1  ");
  EXPECT_EQ(day.day(), expected);
  EXPECT_EQ(day.context.state.storeNumberText, "1");  // the store of the last invoice shown
}

TEST(RegisterPrinting, IncludedBadInvoicesPrintTheirNote) {
  RegisterScenario day;
  addRegisterDay(day);
  day.keys().type(toBadAnswer + "y\r" + std::string(printNow));
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_TRUE(testing::matchesRegisterPrint("bad-included", day.printed()));
  EXPECT_EQ(countOf(day.printed(), "(BAD)"), 1U);
}

// The counter of invoices on a sheet: two empty lines after the first, a form feed after the
// second; a BAD block is not counted; the last of the range is followed by the final form feed
// only; a first invoice above the last prints the reset line and that form feed.
TEST(RegisterPrinting, SheetsHoldTwoInvoices) {
  struct Case {
    const char* what;
    std::string keys;
    std::size_t formFeeds;
  };
  const Case cases[] = {
      {"invoices 1 to 3", "\r\r3\r\x1bp\r", 2},
      {"invoices 1 to 2", "\r\r2\r\x1bp\r", 1},
      {"first above last", "\r5\r3\r\x1bp\r", 1},
      {"a BAD block between", "\r6\r8\r\r\r\r\ry\r\x1bp\r", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegisterScenario day;
    addRegisterDay(day);
    day.keys().type(c.keys);
    EXPECT_EQ(day.run(), "waiting");
    EXPECT_EQ(countOf(day.printed(), "\f"), c.formFeeds);
  }
  RegisterScenario empty;
  addRegisterDay(empty);
  empty.keys().type("\r5\r3\r\x1bp\r");
  empty.run();
  EXPECT_EQ(empty.printed(), empty.context.state.printerCodes.printerReset + "\r\n\f");
}

// Excluded invoices at the end of the range: the last printed block's form feed is followed by
// the final one.
TEST(RegisterPrinting, ExcludedInvoicesAtTheEndLeaveAnEmptySheet) {
  RegisterScenario day;
  addRegisterDay(day);
  day.keys().type("\r\r8\r\r\r\r" "n\r\x1bp\r");  // voided left out: 7 BAD and 8 excluded
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_TRUE(testing::matchesRegisterPrint("trailing-excluded", day.printed()));
}

TEST(RegisterPrinting, EscWhilePrintingEndsTheSheetAndKeepsTheMarks) {
  RegisterScenario day;
  addRegisterDay(day);
  // The polls of invoice 1: before it, after its title, after its payment, after its cash line
  // and before its item; Esc comes at the poll before invoice 2.
  day.keys().type(printNow).idle(5).type("\x1b");
  EXPECT_EQ(day.run(), "waiting");
  const std::string& printed = day.printed();
  ASSERT_FALSE(printed.empty());
  EXPECT_EQ(printed.back(), '\f');
  EXPECT_EQ(countOf(printed, "Inv. No. "), 1U);
  EXPECT_EQ(day.text(3, 1, 45), "                                 REPORT DATE:");  // the form again
}

// The register walks the invoices the file holds, never the records past its end.
TEST(RegisterPrinting, AHeaderCountingMoreThanTheFileHoldsPrintsWhatItHolds) {
  RegisterScenario day;
  day.customer(1, 1, "SMITH", "ANNE");
  day.invoice(TestInvoice()).headerCount("40");
  day.keys().type(toBadAnswer + "y\r" + std::string(printNow));
  day.writeFiles();
  const std::string before = day.day();
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_EQ(day.day(), before);
  EXPECT_EQ(countOf(day.printed(), "Inv. No. "), 1U);
  EXPECT_EQ(countOf(day.printed(), "(BAD)"), 0U);
}

// Customers of two stores in turn, and one movie met again: each line names its own store's
// customer, and a second run of the same program reads the customer and the title afresh, as
// changed since.
TEST(RegisterPrinting, EachRunLooksItsCustomersAndItemsUpAfresh) {
  RegisterScenario day;
  day.customer(1, 1, "SMITH", "ANNE").customer(2, 1, "JONES", "BOB");
  day.movie(5, "2", 2, "CASABLANCA");
  auto rental = [] { return TestInvoice().item(1, "1005", "R", "2.99", "", "", "", "O"); };
  day.invoice(rental()).invoice(rental().set(InvoiceLayout::customerStore, "2")).invoice(rental());
  day.writeFiles();
  day.context.report.skipReadyWait = 1;
  day.program.criteria.reportDate = std::string(testing::today);
  day.program.criteria.lastInvoice = "3";
  invregst::printRegister(day.context, day.program);
  const std::string first = day.printed();
  EXPECT_EQ(countOf(first, "Cust: 1-1  ANNE SMITH "), 2U);
  EXPECT_EQ(countOf(first, "Cust: 2-1  BOB JONES "), 1U);
  EXPECT_EQ(countOf(first, " MOV   CASABLANCA "), 3U);
  EXPECT_EQ(day.context.state.storeNumberText, "1");

  const HandOverState& state = day.context.state;
  LayoutFile<CustomerAddressRecord> address;
  address.open(state, customerFileName(state, CustomerFileKind::address, 1));
  CustomerAddressRecord renamed = address.read(1);
  renamed.setText(renamed.firstName1, "ZOE");
  address.write(1, renamed);
  std::string titles = day.file("TITLES.FIL");
  titles.replace(195, 10, "CITIZEN K.");
  day.data.write("TITLES.FIL", titles);

  invregst::printRegister(day.context, day.program);
  const std::string second = day.printed().substr(first.size());
  EXPECT_EQ(countOf(second, "Cust: 1-1  ZOE SMITH "), 2U);
  EXPECT_EQ(countOf(second, "Cust: 2-1  BOB JONES "), 1U);
  EXPECT_EQ(countOf(second, "ANNE"), 0U);
  EXPECT_EQ(countOf(second, " MOV   CITIZEN K. "), 3U);
  EXPECT_EQ(countOf(second, "CASABLANCA"), 0U);
}

}  // namespace
}  // namespace qdn
