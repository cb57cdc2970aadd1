// The day's figures over small invoice files built by code: each kind of invoice and item adds
// where it should and nowhere else, BAD invoices are marked on the way, and a header counting
// more invoices than the file holds costs nothing and writes nothing.
#include "franlog/day_figures.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/numbers.hpp"
#include "franlog/day_file.hpp"
#include "platform/directory.hpp"
#include "support/headless_program.hpp"

namespace qdn::franlog {
namespace {

using testing::DayHeader;
using testing::DayInvoice;
using testing::dayFile;

constexpr std::string_view day = "03-14-1991";  // a Thursday
// The same day with a two-digit year; computeDayFigures gets only the date, so the fixture has to
// write its file under this name.
constexpr const char* invoiceName = "03-14-91.INV";

// The figures that round to something, "line=value" in line order, as the log would hold them.
std::string figureText(const DayFigures& figures) {
  std::string text;
  for (int i = 1; i <= logLines; ++i) {
    // Rounding comes before the comparison with "0", so a figure that rounds to nothing is left
    // out of the text. Index 0 is not read, as the log's lines count from 1.
    std::string value = numberText(roundCents(figures[static_cast<std::size_t>(i)]));
    if (value != "0") text += (text.empty() ? "" : " ") + std::to_string(i) + "=" + value;
  }
  return text;
}

// Runs one day's file through computeDayFigures: run writes the bytes as the day's invoice file
// and returns the figures as text, and dayBytes reads the same file back, so a test can also see
// what the run wrote into it.
class DayFiguresRun : public ::testing::Test {
 protected:
  DayFiguresRun() { program_.context.state.networkMode() = "Y"; }
  std::string run(const std::string& bytes) {
    program_.data.write(invoiceName, bytes);
    return figureText(computeDayFigures(program_.context, day));
  }
  std::string dayBytes() const { return program_.data.read(invoiceName); }

  qdn::testing::HeadlessProgram program_{ProgramId::franlog};
};

TEST_F(DayFiguresRun, EachInvoiceAddsWhereItShould) {
  struct Case {
    const char* what;
    DayHeader header;
    std::vector<DayInvoice> invoices;
    std::string figures;
  };
  const std::vector<Case> cases = {
      {"a day of the header only: other takings are its payments less its tax",
       {.count = "0", .payment = "12.50", .lateFee = "3", .deposit = "5.25", .tax = "1.25"},
       {},
       "7=19.5 9=1.25"},
      {"a voided invoice is a transaction only",
       {.count = "1"},
       {DayInvoice().status("V ").fee("5").tax("1").paid("30").items({{"1001", "R", "2.99"}})},
       "31=1"},
      {"a BAD invoice is a transaction only",
       {.count = "1"},
       {DayInvoice().status("B ").fee("5").tax("1").paid("30").items({{"1001", "R", "2.99"}})},
       "31=1"},
      {"an invoice failing the test is a transaction only",
       {.count = "1"},
       {DayInvoice().put(6, "0").paid("30").items({{"1001", "R", "2.99"}})},
       "31=1"},
      {"a sold movie paid with its tax leaves no other takings",
       {.count = "1"},
       {DayInvoice().tax("1.20").paid("21.15").items({{"1001", "S", "19.95", "12.00"}})},
       "4=19.95 9=1.2 31=1 36=12"},
      {"a fee of half a cent counts a member and adds nothing; a cent adds",
       {.count = "2"},
       {DayInvoice().fee("0.005"), DayInvoice().fee("0.01").paid(".01")},
       "3=.01 23=2 31=2"},
      {"merchandise is a sale whatever its kind",
       {.count = "1"},
       {DayInvoice().paid("7.5").items({{"18001", "3", "4.5", "2"}, {"18002", "R", "3", "1"}})},
       "6=7.5 31=1 36=3"},
      {"a credit adds nothing; a lower-case s is a rental",
       {.count = "1"},
       {DayInvoice().paid("1.5").items({{"1001", "C", "9"}, {"1002", "s", "1.5"}})},
       "1=1.5 26=1 31=1"},
      {"rentals of each catalogue",
       {.count = "1"},
       {DayInvoice().paid("20").items({{"1001", "R", "2.99"},
                                       {"12", "R", "9.99"},
                                       {"501", "O", "5"},
                                       {"2000", "", "1"}})},
       "1=3.99 2=14.99 7=1.02 26=2 27=1 31=1"},
      {"players and misc items sold",
       {.count = "1"},
       {DayInvoice().paid("150").items({{"3", "S", "100", "80"}, {"600", "S", "50", "20"}})},
       "4=150 31=1 36=100"},
      {"only the used item slots count",
       {.count = "1"},
       {DayInvoice().paid("2").items({{"1001", "R", "2"}, {"1002", "R", "50"}}).put(567, "1 ")},
       "1=2 26=1 31=1"},
      {"tax and every payment of an invoice",
       {.count = "1", .payment = "1"},
       {DayInvoice().tax(".5").paid("2", "3", "4")},
       "7=9.5 9=.5 31=1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(dayFile(c.header, c.invoices)), c.figures);
  }
}

TEST_F(DayFiguresRun, AnInvoiceFailingTheTestIsMarkedBadInTheFile) {
  std::string before = dayFile({.count = "2"}, {DayInvoice(), DayInvoice().put(6, "0")});
  EXPECT_EQ(run(before), "31=2");
  std::string expected = before;
  expected.replace(3, 3, "1  ");
  // The header is record 0, so the second invoice starts at 2 * 1112 = 2224 and its status at
  // 2254. Comparing the whole file then proves that only this status and the header's count of BAD
  // invoices changed.
  expected.replace(2 * testing::invoiceLength + 30, 2, "B ");
  EXPECT_EQ(dayBytes(), expected);
}

TEST_F(DayFiguresRun, CountsPastTheFileAreTransactionsAndWriteNothing) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string figures;
  };
  // Three records are the header and two invoices, far fewer than the count claims. A run that
  // took the count at its word would go through millions of invoices that are not there.
  std::string threeRecords =
      dayFile({.count = "9999999"}, {DayInvoice().paid("1").items({{"1001", "R", "1"}}),
                                     DayInvoice()});
  std::string huge = threeRecords;
  huge.replace(11, 7, "1E30   ");
  std::string cut = dayFile({.count = "2"}, {DayInvoice().paid("1").items({{"1001", "R", "1"}}),
                                             DayInvoice().paid("5")});
  cut.resize(cut.size() - 100);
  const std::vector<Case> cases = {
      {"five counted, one held", dayFile({.count = "5"}, {DayInvoice().fee("3").paid("3")}),
       "3=3 23=1 31=5"},
      {"a count of 9999999 over three records", threeRecords, "1=1 26=1 31=9999999"},
      {"a count of 1E30 over three records", huge, "1=1 26=1 31=2147483648"},
      {"a cut last record is BAD for the run", cut, "1=1 26=1 31=2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(run(c.bytes), c.figures);
    // Nothing may be written back, not even a BAD mark for the cut record, and the file must not
    // grow towards the counted length.
    EXPECT_EQ(dayBytes(), c.bytes);
  }
}

TEST_F(DayFiguresRun, ShowsTheDayAndEachInvoiceAsItReads) {
  run(dayFile({.count = "3"}, {DayInvoice(), DayInvoice(), DayInvoice()}));
  EXPECT_EQ(program_.text(16, 1, 16), "WAIT FOR LOADING");
  EXPECT_EQ(program_.pairs(16, 1, 16), std::string(16, '5'));
  EXPECT_EQ(program_.text(18, 1, 50), "   DATE NOW PROCESSING: 03-14-1991   (THURSDAY)   ");
  // Each invoice overwrites the same row, so after the run only the last position, 3 of 3, can be
  // read.
  EXPECT_EQ(program_.text(20, 1, 42), "INVOICE NOW PROCESSING:  3 of 3 " + std::string(10, ' '));
  EXPECT_EQ(program_.text(23, 1, 29), "[Esc] = Abort Processing.    ");
  EXPECT_EQ(program_.pairs(20, 1, 24), std::string(24, '1'));
}

TEST_F(DayFiguresRun, EscBetweenInvoicesAbandonsTheDayWithWhatWasMarked) {
  std::vector<DayInvoice> failing(4, DayInvoice().put(6, "9"));
  std::string before = dayFile({.count = "4"}, failing);
  program_.data.write(invoiceName, before);
  // The x and the idle moment let the run go on; Esc answered by y ends it. By then two of the
  // four failing invoices are marked, so the last two keep their O.
  program_.keys().type("x").idle(1).type("\x1b").type("y");
  EXPECT_THROW(computeDayFigures(program_.context, day), RestartAtMainMenu);
  std::string after = dayBytes();
  auto statusOf = [&](int k) {
    return after.substr(static_cast<std::size_t>(k) * testing::invoiceLength + 30, 2);
  };
  EXPECT_EQ(statusOf(1), "B ");
  EXPECT_EQ(statusOf(2), "B ");
  EXPECT_EQ(statusOf(3), "O ");
  EXPECT_EQ(statusOf(4), "O ");
  // The count of BAD invoices has to agree with the marks even though the day was abandoned by an
  // exception.
  EXPECT_EQ(after.substr(3, 3), "2  ");
}

}  // namespace
}  // namespace qdn::franlog

namespace qdn::franlog {
namespace {

// Records of arbitrary bytes under a valid header: the run ends, and it writes nothing but
// BAD marks and the count of them.
TEST_F(DayFiguresRun, ArbitraryRecordsChangeNothingButStatusesAndTheCount) {
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    std::string before = testing::dayHeader({.count = "3"}) +
                         qdn::testing::arbitraryBytes(3 * testing::invoiceLength, seed);
    run(before);
    std::string after = dayBytes();
    // The size is asserted first because the loop below indexes both strings by the same position.
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t at = 0; at < after.size(); ++at) {
      std::size_t offset = at % testing::invoiceLength;
      // In the header only the three bytes of the BAD count at offset 3 may differ, and in an
      // invoice only the two status bytes at offset 30.
      bool mayChange = at < testing::invoiceLength ? offset >= 3 && offset < 6
                                                   : offset >= 30 && offset < 32;
      if (mayChange) continue;
      ASSERT_EQ(after[at], before[at]) << "byte " << at;
    }
  }
}

TEST_F(DayFiguresRun, AnEmptyFileIsMissing) {
  // The key has to be queued before the run, since nothing can type once the call has begun.
  program_.keys().type("S");
  EXPECT_EQ(run(""), "");
  EXPECT_EQ(program_.beeps(), 1);
}

}  // namespace
}  // namespace qdn::franlog
