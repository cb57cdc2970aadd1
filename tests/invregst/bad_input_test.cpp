// Damaged days: garbage in the fields, a file cut mid-record, customers past the end of their
// file, a printer that gives up part-way. Each gives a sound register or the error screen, and
// the day's file keeps every byte but the marks.
#include <gtest/gtest.h>

#include <string>

#include "invregst/register_day.hpp"
#include "invregst/register_scenario.hpp"
#include "invregst/register_steps.hpp"
#include "platform/platform_error.hpp"

namespace qdn {
namespace {

using testing::printNow;
using testing::RegisterScenario;
using testing::TestInvoice;
using testing::toBadAnswer;

TEST(BadInput, GarbageFieldsPrintAsTheyReadAndStayUnwritten) {
  RegisterScenario day;
  day.customer(1, 1, "SMITH", "ANNE");
  day.invoice(TestInvoice()
                  .item(1, "AB12", "R", "1.x5", "99-99-9999", "9:99", "P", "O")
                  .item(2, "\xe9\xff", "\x80", "\xfe", "\xb0\xb1", "12345", "\xdb", "\xc4")
                  .set(InvoiceLayout::rentalTotal, "ABC")
                  .set(InvoiceLayout::accountPayment, "--1")
                  .set(InvoiceLayout::invoiceAmPm, "\xcd\xcd")
                  .set(InvoiceLayout::itemCount, "2X"));
  day.writeFiles();
  const std::string before = day.day();
  day.keys().type(printNow);
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_TRUE(testing::matchesRegisterPrint("garbage", day.printed()));
  EXPECT_EQ(day.day(), before);
  EXPECT_EQ(day.text(3, 1, 45), "                                 REPORT DATE:");
}

// Item count AB reads 0 (valid); -1 fails the test.
TEST(BadInput, ItemCountsOfLettersOrBelowZero) {
  RegisterScenario day;
  day.customer(1, 1, "SMITH", "ANNE");
  day.invoice(TestInvoice().set(InvoiceLayout::itemCount, "AB"));
  day.invoice(TestInvoice().set(InvoiceLayout::itemCount, "-1"));
  day.keys().type(toBadAnswer + "y\r" + std::string(printNow));
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_NE(day.printed().find("Inv. No. 1 of 2     06-15-1990 (FRIDAY)     10:35 AM"),
            std::string::npos);
  EXPECT_NE(day.printed().find("Inv. No. 2 of 2     06-15-1990 (FRIDAY)          "),
            std::string::npos);
  EXPECT_EQ(day.day().substr(2 * 1112 + 30, 2), "B ");
}

// A signature other than 321: the register goes by the count alone.
TEST(BadInput, ASignatureOtherThan321IsNotLookedAt) {
  RegisterScenario day;
  day.customer(1, 1, "SMITH", "ANNE");
  day.invoice(TestInvoice());
  day.writeFiles();
  std::string bytes = day.day();
  bytes.replace(0, 3, "XYZ");
  day.data.write(std::string(testing::todayFile), bytes);
  day.keys().type(printNow);
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_NE(day.printed().find("Inv. No. 1 of 1 "), std::string::npos);
}

// A file cut inside its last invoice: the part is not an invoice, so the register ends before
// it, and the file is neither grown nor written.
TEST(BadInput, AFileCutMidRecordEndsBeforeTheCut) {
  RegisterScenario day;
  day.customer(1, 1, "SMITH", "ANNE");
  day.invoice(TestInvoice()).invoice(TestInvoice().set(InvoiceLayout::customerStore, "0"));
  day.writeFiles();
  std::string cut = day.day().substr(0, 2 * 1112 + 500);
  day.data.write(std::string(testing::todayFile), cut);
  day.keys().type(toBadAnswer + "y\r" + std::string(printNow));
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_EQ(day.day(), cut);
  EXPECT_NE(day.printed().find("Inv. No. 1 of 1     06-15-1990 (FRIDAY)"), std::string::npos);
  EXPECT_EQ(day.printed().find("Inv. No. 2 "), std::string::npos);
}

TEST(BadInput, ACustomerPastTheEndOfItsFilePrintsBlankNames) {
  RegisterScenario day;
  day.customer(1, 1, "SMITH", "ANNE");
  day.invoice(TestInvoice().set(InvoiceLayout::customerNumber, "9999"));
  day.keys().type(printNow);
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_NE(day.printed().find("Cust: 1-9999     HOME:   WK:   TERMINAL #2\r\n"),
            std::string::npos);
}

// A blank terminal number is cut like the names and phones: the line ends at the "#", on paper
// and on the screen.
TEST(BadInput, ABlankTerminalNumberLeavesNoTrailingBlank) {
  RegisterScenario day;
  day.customer(1, 1, "SMITH", "ANNE", "555-0101", "555-0199");
  day.invoice(TestInvoice().set(InvoiceLayout::terminalNumber, " "));
  day.keys().type(printNow);
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_NE(
      day.printed().find("Cust: 1-1  ANNE SMITH  HOME: 555-0101  WK: 555-0199  TERMINAL #\r\n"),
      std::string::npos);
}

// The printer gives up part-way: the error screen names the printing step, the job is closed,
// and the mark made before the failure stays in the file.
TEST(BadInput, APrinterFailingPartWayReachesTheErrorScreenAndKeepsTheMarks) {
  RegisterScenario day;
  day.customer(1, 1, "SMITH", "ANNE");
  day.invoice(TestInvoice().set(InvoiceLayout::customerStore, "0"));
  for (int k = 2; k <= 6; ++k) day.invoice(TestInvoice());
  day.headless.printer.failAfter(2000, static_cast<int>(platform::Failure::deviceFault));
  day.keys().type(printNow);
  EXPECT_EQ(day.run(), "waiting");
  EXPECT_EQ(day.printed().size(), 2000U);
  EXPECT_EQ(day.day().substr(1112 + 30, 2), "B ");  // invoice 1, marked before the failure
  EXPECT_EQ(day.day().substr(3, 3), "1  ");
  EXPECT_EQ(day.headless.printer.jobs(), 1);
  EXPECT_EQ(day.text(1, 7, 18), "  ERROR DETECTED  ");
  EXPECT_NE(day.row(3).find("DEVICE FAULT"), std::string::npos) << day.row(3);
  EXPECT_EQ(day.text(5, 1, 31),
            "         ON LINE NUMBER:  " + std::to_string(invregst::step::printing) + " ");
  EXPECT_FALSE(day.context.report.printingStarted);
}

}  // namespace
}  // namespace qdn
