// The criteria form: its screen, the walk of the cursor, a new date and a date without
// invoices, and what a report leaves of the criteria.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "invregst/register_day.hpp"
#include "invregst/register_scenario.hpp"

namespace qdn {
namespace {

using platform::Key;
using testing::RegisterScenario;
using testing::TestInvoice;

const Key f1 = Key::function(1), f2 = Key::function(2), f10 = Key::function(10);

// Where the cursor block of the field being entered stands, "none" when none.
std::string cursorOf(const RegisterScenario& form) {
  for (int r = 2; r <= 21; ++r) {
    std::size_t column = form.row(r).find('\xdb');
    if (column != std::string::npos)
      return std::to_string(r) + "," + std::to_string(column + 1);
  }
  return "none";
}

// A day of 12-24-1990 beside today's eight: its header counts count invoices, the file holds
// held of them.
void addOtherDay(RegisterScenario& form, std::string_view count = "12345", int held = 3) {
  InvoiceFileHeader header;
  header.setText(header.fileSignature, "321");
  header.setText(header.invoiceCount, count);
  std::string day = header.bytes();
  const std::string invoice = TestInvoice().record.bytes();
  day.reserve(day.size() + invoice.size() * static_cast<std::size_t>(held));
  for (int k = 0; k < held; ++k) day += invoice;
  form.data.write("12-24-90.INV", day);
}

TEST(CriteriaForm, TheFormAsItFirstComes) {
  RegisterScenario form;
  addRegisterDay(form);
  EXPECT_EQ(form.run(), "waiting");
  EXPECT_TRUE(testing::matchesRegisterScreen("form-defaults", form.screen()));
  EXPECT_EQ(form.pairs(4, 46, 5), "22222");  // a value not being entered
  EXPECT_EQ(form.pairs(3, 58, 12), "111111111111");  // the weekday
}

TEST(CriteriaForm, TheCursorWrapsAtBothEnds) {
  struct Case {
    const char* what;
    std::vector<Key> keys;
    std::string cursor;
  };
  const Key enter = Key::typed('\r');
  const Case cases[] = {
      {"the date first", {}, "3,46"},
      {"F2 as Enter", {f2}, "4,46"},
      {"F1 from the date to the last answer", {f1}, "11,46"},
      {"Enter after the last answer", {f1, enter}, "3,46"},
      {"F1 from the first answer", {enter, enter, enter, f1}, "5,46"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegisterScenario form;
    addRegisterDay(form);
    for (Key key : c.keys) form.keys().press(key);
    EXPECT_EQ(form.run(), "waiting");
    EXPECT_EQ(cursorOf(form), c.cursor);
  }
}

TEST(CriteriaForm, ADateWithoutInvoicesIsEnteredAgain) {
  RegisterScenario form;
  addRegisterDay(form);
  form.keys().type("01-02-1991\r");
  EXPECT_EQ(form.run(), "waiting");
  EXPECT_EQ(form.beeps(), 1);
  EXPECT_EQ(cursorOf(form), "3,46");
  EXPECT_EQ(form.program.criteria.reportDate, "06-15-1990");
  EXPECT_EQ(form.program.invoiceCount, 8);
  EXPECT_EQ(form.text(3, 47, 10), "06-15-1990");  // entered again
  EXPECT_EQ(form.text(3, 57, 24), std::string(24, ' '));  // the message wiped, weekday too
  EXPECT_TRUE(form.data.read("01-02-91.INV").empty());  // the day's file is left, empty
}

TEST(CriteriaForm, ANewDateBringsItsCountAndKeepsTheFirstInvoice) {
  RegisterScenario withNewDate;
  addRegisterDay(withNewDate);
  addOtherDay(withNewDate, "12345", 12345);
  withNewDate.keys().type("\r5\r\r");
  withNewDate.keys().press(f1);
  withNewDate.keys().press(f1);
  withNewDate.keys().press(f1);
  withNewDate.keys().type("12-24-1990\r");
  EXPECT_EQ(withNewDate.run(), "waiting");
  const auto& criteria = withNewDate.program.criteria;
  EXPECT_EQ(criteria.reportDate, "12-24-1990");
  EXPECT_EQ(criteria.firstInvoice, "5");
  EXPECT_EQ(criteria.lastInvoice, "12345");
  EXPECT_EQ(withNewDate.program.weekday, "MONDAY");
  EXPECT_TRUE(testing::matchesRegisterScreen("form-five-digit-count", withNewDate.screen()));
}

// A header counting more than the file holds: the range runs to the last invoice there, and
// the prompts and the field hold their columns.
TEST(CriteriaForm, ACountPastTheFileRangesOverTheInvoicesItHolds) {
  struct Case {
    const char* what;
    bool typeDate;  // the day entered on the form, or the day the form starts on
  };
  for (const Case& c : {Case{"a new date", true}, Case{"the first date", false}}) {
    SCOPED_TRACE(c.what);
    RegisterScenario form;
    if (c.typeDate) {
      addRegisterDay(form);
      addOtherDay(form, "9999999", 3);
      form.keys().type("12-24-1990\r");
    } else {
      form.invoice(TestInvoice()).invoice(TestInvoice()).invoice(TestInvoice());
      form.headerCount("9999999");
    }
    EXPECT_EQ(form.run(), "waiting");
    EXPECT_EQ(form.program.invoiceCount, 3);
    EXPECT_EQ(form.program.criteria.lastInvoice, "3");
    EXPECT_EQ(form.text(4, 1, 45), "               START AT INVOICE NUMBER (1-3):");
    EXPECT_EQ(form.text(5, 1, 50), "                 END AT INVOICE NUMBER (1-3):    3");
  }
}

// Passing over the date again, or typing the same date, keeps the range as it was set.
TEST(CriteriaForm, AnUnchangedDateKeepsTheRange) {
  for (const char* date : {"", "06-15-1990"}) {
    SCOPED_TRACE(date);
    RegisterScenario form;
    addRegisterDay(form);
    form.keys().type("\r2\r3\r");
    form.keys().press(f1).press(f1).press(f1);
    form.keys().type(std::string(date) + "\r");
    EXPECT_EQ(form.run(), "waiting");
    EXPECT_EQ(cursorOf(form), "4,46");
    EXPECT_EQ(form.program.criteria.firstInvoice, "2");
    EXPECT_EQ(form.program.criteria.lastInvoice, "3");
  }
}

TEST(CriteriaForm, AReportKeepsTheAnswersAndResetsTheRest) {
  RegisterScenario form;
  addRegisterDay(form);
  addOtherDay(form);
  form.keys().type("12-24-1990\r2\r3\rn\r\r\r\ry\r\x1bp\r");
  EXPECT_EQ(form.run(), "waiting");
  const auto& criteria = form.program.criteria;
  EXPECT_EQ(criteria.reportDate, "06-15-1990");
  EXPECT_EQ(criteria.firstInvoice, "1");
  EXPECT_EQ(criteria.lastInvoice, "8");
  EXPECT_EQ(criteria.include, (std::array<Text, 5>{"N", "Y", "Y", "Y", "Y"}));
  EXPECT_EQ(form.text(7, 46, 3), " N ");
}

TEST(CriteriaForm, F10LeavesToTheMenu) {
  RegisterScenario form;
  addRegisterDay(form);
  form.keys().press(f10);
  EXPECT_EQ(form.run(), "started MENU.EXE");
  EXPECT_EQ(form.handedOn().handOverText[8], "INVREGST");
}

}  // namespace
}  // namespace qdn
