// The register on the screen: the pages of an invoice, the BAD screen, the next-invoice prompt
// and its keys, a page longer than the screen; and the hours late of page 2.
#include "invregst/invoice_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "invregst/item_returns.hpp"
#include "invregst/register_day.hpp"
#include "invregst/register_scenario.hpp"

namespace qdn {
namespace {

using platform::Key;
using testing::RegisterScenario;
using testing::TestInvoice;
using testing::toBadAnswer;

const Key f1 = Key::function(1), f3 = Key::function(3), f4 = Key::function(4),
          f10 = Key::function(10);
constexpr std::string_view viewNow = "\x1bm";  // Esc on the form, M

// The invoice on the screen, by its title row; "" when the title row holds none.
std::string shownInvoice(const RegisterScenario& view) {
  std::string title = view.row(2);
  if (title.rfind("Inv. No. ", 0) != 0) return "";
  // The number starts at position 9, after the nine characters of "Inv. No. ". If no space follows
  // it, find gives npos and substr takes the rest of the row.
  return title.substr(9, title.find(' ', 9) - 9);
}
bool onTheForm(const RegisterScenario& view) {
  // The blanks are part of the match: 33 of them and the 12 characters of the label fill columns 1
  // to 45, so text left over at the left of the row fails it too.
  return view.text(3, 1, 45) == "                                 REPORT DATE:";
}

TEST(InvoiceView, Screens) {
  struct Case {
    const char* golden;
    std::string typed;
    std::vector<Key> keys;
    bool badIncluded = false;
  };
  // F3 and F4 go round: F3 then F4 is back on page 1, and F4 straight from page 1 of invoice 3
  // lands on page 2. A BAD invoice has its own screen before its pages, so page 1 takes two F3
  // there.
  const Case cases[] = {
      {"view-page1", "", {}},
      {"view-page2", "", {f3}},
      {"view-page1", "", {f3, f4}},
      {"view-page2-returns", "3\r", {f4}},
      {"view-bad", "7\r", {}, true},
      {"view-bad-page1", "7\r", {f3, f3}, true},
      {"view-long-customer", "6\r", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.golden);
    RegisterScenario view;
    addRegisterDay(view);
    view.invoice(TestInvoice());  // keeps the goldens' count apart from the printed day's
    // The order of the script matters. The BAD answer has to be given while the form is up, then
    // Esc and M open the view at invoice 1, and only then does the typed number reach the
    // next-invoice prompt. The page keys come last and act on the invoice that number brought up.
    view.keys().type((c.badIncluded ? toBadAnswer + "y\r" : "") + std::string(viewNow) + c.typed);
    for (Key key : c.keys) view.keys().press(key);
    EXPECT_EQ(view.run(), "waiting");
    EXPECT_TRUE(testing::matchesRegisterScreen(c.golden, view.screen()));
  }
}

// The default criteria leave BAD invoices out but keep voided ones. Damaged invoice 7 is therefore
// skipped, while voided 8 can still be shown and is the last before the numbers start again at 1.
TEST(InvoiceView, TheNextNumberAndWhereItLeads) {
  struct Case {
    const char* what;
    std::string typed;
    std::string shown;  // "" for the form
  };
  const Case cases[] = {
      {"the first invoice first", "", "1"},
      {"Enter takes the next", "\r", "2"},
      {"a typed number", "5\r", "5"},
      {"Enter on the last goes back to 1", "8\r\r", "1"},
      {"an excluded number shows the next included", "7\r", "8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegisterScenario view;
    addRegisterDay(view);
    view.keys().type(std::string(viewNow) + c.typed);
    EXPECT_EQ(view.run(), "waiting");
    EXPECT_EQ(shownInvoice(view), c.shown);
    EXPECT_EQ(onTheForm(view), c.shown.empty());
  }
}

TEST(InvoiceView, AFirstInvoiceAboveTheCountGoesBackToTheFormAtOnce) {
  RegisterScenario view;
  addRegisterDay(view);
  InvoiceFileHeader header;
  header.setText(header.fileSignature, "321");
  header.setText(header.invoiceCount, "3");
  // Three blank records of 1112 bytes make the file as long as its header's count says. Their
  // contents don't matter, as the view starts at 8 and shows none of them.
  view.data.write("12-24-90.INV", header.bytes() + std::string(3 * 1112, ' '));
  // First invoice 8 of today, then a day of 3: the first is kept above the new count.
  view.keys().type("\r8\r");
  // After the 8 and its Enter the cursor is on the last invoice, so two F1 lead back to the date.
  // The new date sets the last invoice to 3 and leaves the first at 8.
  view.keys().press(f1).press(f1).type("12-24-1990\r" + std::string(viewNow));
  EXPECT_EQ(view.run(), "waiting");
  EXPECT_TRUE(onTheForm(view));
  // Each page shown plays a tune, so an empty list proves that no invoice appeared even briefly
  // before the form returned.
  EXPECT_TRUE(view.tunes().empty());
}

TEST(InvoiceView, PastTheCountTheFormComesBack) {
  RegisterScenario view;
  addRegisterDay(view);
  // Six Enters lead from the date past the two invoice numbers and three answers to the one for
  // voided invoices, which gets the n. BAD is left out by default, so from 7 on nothing is left to
  // show up to the count of 8.
  view.keys().type("\r\r\r\r\r\rn\r" + std::string(viewNow) + "7\r");  // 7 BAD, 8 voided: out
  EXPECT_EQ(view.run(), "waiting");
  EXPECT_TRUE(onTheForm(view));
}

TEST(InvoiceView, KeysAtThePrompt) {
  struct Case {
    const char* what;
    Key key;
    std::string ended;
  };
  const Case cases[] = {
      {"Esc", Key::typed('\x1b'), "waiting"},
      {"F1", f1, "waiting"},
      {"F10", f10, "started MENU.EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RegisterScenario view;
    addRegisterDay(view);
    view.keys().type(viewNow).press(c.key);
    EXPECT_EQ(view.run(), c.ended);
    EXPECT_EQ(onTheForm(view), c.ended == "waiting");
  }
}

TEST(InvoiceView, ThePageIsKeptAcrossTheForm) {
  RegisterScenario view;
  addRegisterDay(view);
  // F3 turns to page 2, Esc returns to the form, and the second Esc and M open the view anew. It
  // must come up on page 2, not page 1.
  view.keys().type(viewNow).press(f3).type("\x1b").type(viewNow);
  EXPECT_EQ(view.run(), "waiting");
  EXPECT_EQ(view.text(25, 66, 13), " PAGE 2 OF 2 ");
  EXPECT_EQ(view.pairs(25, 66, 13), std::string(13, '3'));
}

TEST(InvoiceView, EachInvoiceShownPlaysTheTuneUnlessSoundIsOff) {
  for (const char* sound : {"ON", "OFF"}) {
    SCOPED_TRACE(sound);
    RegisterScenario view;
    addRegisterDay(view);
    view.context.state.soundSetting = sound;
    view.keys().type(std::string(viewNow) + "\r").press(f3);
    EXPECT_EQ(view.run(), "waiting");
    std::vector<std::string> expected;
    // Three tunes: invoice 1 as the view opens, invoice 2 after Enter, and page 2 of invoice 2
    // after F3. Turning a page counts as showing the invoice again.
    if (std::string(sound) == "ON") expected.assign(3, "T255 L14 O3 MB CDE");
    EXPECT_EQ(view.tunes(), expected);
  }
}

// Ten items with every charge: page 1 needs more rows than the screen has, so its last 23 stand
// on rows 1 to 23, the totals last, as a scrolling screen leaves them.
TEST(InvoiceView, APageLongerThanTheScreenShowsItsEnd) {
  RegisterScenario view;
  view.customer(1, 1, "SMITH", "ANNE");
  TestInvoice invoice;
  for (int k = 1; k <= 10; ++k) invoice.item(k, "1005", "R", "1", "06-16-1990", "1:00", "P", "O");
  invoice.set(InvoiceLayout::chargeAmount[1], "1").set(InvoiceLayout::chargeAmount[2], "1");
  view.invoice(invoice.totals("10", "", ".6", "10.6"));
  view.keys().type(viewNow);
  EXPECT_EQ(view.run(), "waiting");
  EXPECT_TRUE(testing::matchesRegisterScreen("view-long-page1", view.screen()));
  EXPECT_EQ(view.text(23, 1, 79), std::string(79, '='));
}

TEST(ScreenRows, WrapAt80AndKeepTheLast23) {
  // The 85 characters split into rows of 80 and 5, and the empty line keeps a row of its own. Of
  // the 30 lines below, the last 23 are 8 to 30.
  std::vector<std::string> lines = {std::string(85, 'a'), "", "b"};
  EXPECT_EQ(invregst::screenRows(lines),
            (std::vector<std::string>{std::string(80, 'a'), "aaaaa", "", "b"}));
  std::vector<std::string> many;
  for (int i = 1; i <= 30; ++i) many.push_back(std::to_string(i));
  std::vector<std::string> rows = invregst::screenRows(many);
  ASSERT_EQ(rows.size(), 23U);
  EXPECT_EQ(rows.front(), "8");
  EXPECT_EQ(rows.back(), "30");
}

TEST(HoursLate, FromTheDueMomentToTheReturn) {
  struct Case {
    const char* what;
    std::string itemNumber, due, dueTime, dueAmPm, back, backTime, backAmPm;
    double hours;
    int beeps;
  };
  // The result stays between 0 and 9999: an early return gives 0, and 500 days, which would be
  // 12000 hours, gives 9999. Item 18003 is merchandise and is never late, even four days on.
  // Minutes past 59 beep but still count, so 9:00 to 9:99 is 99 / 60 = 1.65 hours, while a time
  // that can't be read beeps and stands for 0:00.
  const Case cases[] = {
      {"on time", "1005", "06-16-1990", "7:00", "P", "06-16-1990", "7:00", "P", 0, 0},
      {"three and a half hours", "1005", "06-16-1990", "11:00", "A", "06-16-1990", "2:30", "P",
       3.5, 0},
      {"two hours early", "1005", "06-16-1990", "7:00", "P", "06-16-1990", "5:00", "P", 0, 0},
      {"noon and midnight", "1005", "06-16-1990", "12:00", "A", "06-16-1990", "12:00", "P", 12, 0},
      {"500 days late", "1005", "06-16-1990", "7:00", "P", "10-29-1991", "7:00", "P", 9999, 0},
      {"merchandise", "18003", "06-16-1990", "7:00", "P", "06-20-1990", "7:00", "P", 0, 0},
      // Month 0 counts as the month before January: 151 days before June 16.
      {"a due date of month 00", "1005", "00-16-1990", "7:00", "P", "06-16-1990", "7:00", "P",
       151 * 24, 0},
      {"a blank due date", "1005", "", "", "", "06-16-1990", "7:00", "P", 9999, 1},
      {"9:99 is taken as read", "1005", "06-16-1990", "9:00", "P", "06-16-1990", "9:99", "P",
       99.0 / 60, 1},
      {"12345 counts as 0:00", "1005", "06-16-1990", "1:00", "A", "06-16-1990", "12345", "P", 0,
       1},
      {"12345 due counts as 0:00", "1005", "06-16-1990", "12345", "A", "06-16-1990", "1:00", "A",
       1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new program for each case starts the beep count at 0, so the count checked below belongs
    // to this case alone.
    testing::HeadlessProgram program;
    InvoiceItem item;
    item.setText(item.itemNumber, c.itemNumber);
    item.setText(item.dueDate, c.due);
    item.setText(item.dueTime, c.dueTime);
    item.setText(item.dueAmPm, c.dueAmPm);
    ItemReturn back;
    back.setText(back.returnDate, c.back);
    back.setText(back.returnTime, c.backTime);
    back.setText(back.returnAmPm, c.backAmPm);
    // The tolerance is for hours made of fractions such as 99 / 60, which a double can't hold
    // exactly.
    EXPECT_NEAR(invregst::hoursLate(program.context, item, back), c.hours, 1e-6);
    EXPECT_EQ(program.beeps(), c.beeps);
  }
}

TEST(ClockHours, TheChecksAndThe24HourClock) {
  struct Case {
    const char* time;
    char half;
    double hour, minutes;
    int beeps;
  };
  // With A, 12 becomes 0; with P, 12 stays and 7 becomes 19. A half that is neither, such as x,
  // counts as P. Hour 13 beeps but is kept, whereas two colons, no colon, a leading colon or an
  // empty text beep once and give 0:00. Minutes are returned beside the hour and not added to it:
  // 12:30 A is 0 and 30.
  const Case cases[] = {
      {"7:05", 'A', 7, 5, 0},  {"7:05", 'P', 19, 5, 0},  {"12:30", 'A', 0, 30, 0},
      {"12:30", 'P', 12, 30, 0}, {"7:05", 'x', 19, 5, 0}, {"13:00", 'A', 13, 0, 1},
      {"1:2:3", 'A', 0, 0, 1}, {"700", 'A', 0, 0, 1},   {":700", 'A', 0, 0, 1},
      {"", 'A', 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.time);
    testing::HeadlessProgram program;
    invregst::ClockTime clock = invregst::clockHours(program.context, c.time, c.half);
    EXPECT_EQ(clock.hour, c.hour);
    EXPECT_EQ(clock.minutes, c.minutes);
    EXPECT_EQ(program.beeps(), c.beeps);
  }
}

}  // namespace
}  // namespace qdn
