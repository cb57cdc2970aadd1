// The invoice test and its repair over day files built byte by byte. Each case compares the
// whole file afterwards with the original plus the bytes the repair may write: the 2 status
// bytes of the invoice and the 3 count bytes of the header, never anything else.
#include "records/invoice_validity.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "frame/update_journal.hpp"
#include "platform/record_lock.hpp"
#include "records/record_fixtures.hpp"
#include "support/crash_table.hpp"
#include "support/temp_directory.hpp"
#include "support/worker_processes.hpp"

namespace qdn {
namespace {

using testing::RawRecord;
using testing::TempDirectory;

constexpr std::size_t recordLength = 1112;
constexpr std::string_view day = "03-14-1991";
constexpr std::string_view dayFile = "03-14-91.INV";

std::string header(std::string_view badCount, std::string_view invoiceCount) {
  return RawRecord(recordLength, '.')
      .put(0, "321")
      .put(3, badCount)
      .put(11, invoiceCount)
      .put(71, "12.50  ")
      .bytes();
}

// A valid invoice with one field put over it; the filler dots show any byte moved.
std::string invoice(std::size_t offset = 0, std::string_view text = "") {
  RawRecord raw(recordLength, '.');
  raw.put(6, "2").put(7, "1234").put(30, "O ").put(567, "3 ");
  if (!text.empty()) raw.put(offset, text);
  return raw.bytes();
}

std::string withBytes(std::string bytes, std::size_t at, std::string_view text) {
  return bytes.replace(at, text.size(), text);
}

class InvoiceValidity : public ::testing::Test {
 protected:
  void writeDay(const std::string& bytes) { dir_.write(std::string(dayFile), bytes); }
  std::string dayBytes() const { return dir_.read(std::string(dayFile)); }
  void open() {
    state_.networkMode() = "Y";
    file_.openInvoiceFile(state_, day);
  }
  bool validate(int k) {
    InvoiceRecord copy = file_.readInvoice(k);
    bool bad = validateInvoice(file_, k, copy);
    EXPECT_EQ(copy.view(copy.invoiceStatus) == InvoiceStatusCode::bad, bad) << "invoice " << k;
    return bad;
  }

  TempDirectory dir_;
  HandOverState state_ = testing::recordState(dir_);
  InvoiceFile file_;
};

TEST_F(InvoiceValidity, EachFailingFieldMarksTheInvoiceAndCountsItOnce) {
  constexpr std::size_t status = recordLength + 30, count = 3;  // invoice 1's status
  struct Case {
    const char* what;
    std::size_t offset;
    std::string_view text;
    std::string_view badCount;  // in the header before
    bool bad;
    std::string_view statusAfter;
    std::string_view countAfter;
  };
  const std::vector<Case> cases = {
      {"ten items", 567, "10", "3  ", false, "O ", "3  "},
      {"eleven items", 567, "11", "3  ", true, "B ", "4  "},
      {"blank item count", 567, "  ", "3  ", false, "O ", "3  "},
      {"item count -1", 567, "-1", "3  ", true, "B ", "4  "},
      {"item count of letters", 567, "AB", "3  ", false, "O ", "3  "},
      {"store 0", 6, "0", "3  ", true, "B ", "4  "},
      {"store 5", 6, "5", "3  ", true, "B ", "4  "},
      {"customer 0000", 7, "0000", "3  ", true, "B ", "4  "},
      {"blank customer", 7, "    ", "3  ", true, "B ", "4  "},
      {"no customer", 7, "XXXX", "3  ", true, "B ", "4  "},
      {"customer 9999", 7, "9999", "3  ", false, "O ", "3  "},
      {"blank status", 30, "  ", "3  ", true, "B ", "4  "},
      {"status of a blank and a letter", 30, " O", "3  ", false, " O", "3  "},
      {"already BAD", 30, "B ", "3  ", true, "B ", "3  "},
      {"count 9 becomes two digits", 6, "9", "9  ", true, "B ", "10 "},
      {"blank count", 6, "9", "   ", true, "B ", "1  "},
      {"count of 999 cannot grow", 6, "9", "999", true, "B ", "999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string before = header(c.badCount, "1      ") + invoice(c.offset, c.text);
    writeDay(before);
    open();
    EXPECT_EQ(validate(1), c.bad);
    file_.close();
    std::string expected = withBytes(withBytes(before, status, c.statusAfter), count, c.countAfter);
    EXPECT_EQ(dayBytes(), expected);
  }
}

TEST_F(InvoiceValidity, AnInvoiceReadTwiceIsCountedOnce) {
  writeDay(header("0  ", "2      ") + invoice(7, "XXXX") + invoice());
  open();
  InvoiceRecord stale = file_.readInvoice(1);
  InvoiceRecord first = stale;
  EXPECT_TRUE(validateInvoice(file_, 1, first));
  // A second station holding the copy it read before the mark finds the mark in the file.
  EXPECT_TRUE(validateInvoice(file_, 1, stale));
  EXPECT_EQ(stale.view(stale.invoiceStatus), InvoiceStatusCode::bad);
  EXPECT_TRUE(validate(1));
  EXPECT_FALSE(validate(2));
  EXPECT_EQ(file_.readInvoiceHeader().view(InvoiceFileHeader::badInvoiceCount), "1  ");
}

TEST_F(InvoiceValidity, AnInvoiceMendedSinceItWasReadIsHandedBackFresh) {
  writeDay(header("0  ", "1      ") + invoice());
  open();
  InvoiceRecord stale(invoice(6, "0"));  // what this station read before the writer mended it
  EXPECT_FALSE(validateInvoice(file_, 1, stale));
  EXPECT_EQ(stale.bytes(), invoice());
  file_.close();
  EXPECT_EQ(dayBytes(), header("0  ", "1      ") + invoice());
}

TEST_F(InvoiceValidity, RecordsTheFileDoesNotHoldWholeAreBadForTheRunOnly) {
  const std::string shortLast = invoice(6, "0").substr(0, 500);  // fails: store 0
  struct Case {
    const char* what;
    std::string bytes;
    int k;
  };
  const std::vector<Case> cases = {
      {"a header counting more than the file holds",
       header("0  ", "9999999") + invoice() + invoice(), 40},
      {"the invoice just past the end", header("0  ", "3      ") + invoice() + invoice(), 3},
      {"a short last record", header("0  ", "2      ") + invoice() + shortLast, 2},
      {"no invoice 0", header("0  ", "1      ") + invoice(), 0},
      {"an empty file", "", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    writeDay(c.bytes);
    open();
    EXPECT_TRUE(validate(c.k));
    file_.close();
    EXPECT_EQ(dayBytes(), c.bytes);
  }
}

TEST_F(InvoiceValidity, ASignatureOtherThan321ChangesNothingOfTheTest) {
  writeDay(withBytes(header("5  ", "1      "), 0, "000") + invoice(6, "7"));
  open();
  EXPECT_TRUE(validate(1));
  EXPECT_EQ(file_.readInvoiceHeader().view(InvoiceFileHeader::badInvoiceCount), "6  ");
}

// Arbitrary records and headers, with the fields the test reads drawn from a few likely values
// so that every branch is reached: whatever the bytes, only the 2 status bytes and the 3 count
// bytes may change, and the answer agrees with the copy.
TEST_F(InvoiceValidity, ArbitraryRecordsChangeNothingButStatusAndCount) {
  std::mt19937 random(20260101);
  const std::vector<std::string> stores = {"1", "0", "5", " ", "X", "\xff"};
  const std::vector<std::string> customers = {"XXXX", "0000", "    ", "1234", "-1  ", "9999"};
  const std::vector<std::string> counts = {"10", "11", "  ", "-1", "AB", "3 "};
  const std::vector<std::string> statuses = {"O ", "B ", "  ", "\x01\x01", "I ", " B"};
  auto pick = [&random](const std::vector<std::string>& values) {
    return values[std::uniform_int_distribution<std::size_t>(0, values.size() - 1)(random)];
  };
  for (std::uint32_t round = 0; round < 300; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    std::string head = testing::arbitraryBytes(recordLength, round);
    std::string record = testing::arbitraryBytes(recordLength, round + 1000);
    if (round % 3 != 0) {
      record.replace(6, 1, pick(stores)).replace(7, 4, pick(customers));
      record.replace(567, 2, pick(counts)).replace(30, 2, pick(statuses));
    }
    std::size_t cut = round % 7 == 0 ? recordLength + round % recordLength : 2 * recordLength;
    const std::string before = (head + record).substr(0, cut);
    writeDay(before);
    open();
    validate(1);
    file_.close();
    std::string after = dayBytes();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
      bool mayChange = (i >= 3 && i < 6) || (i >= recordLength + 30 && i < recordLength + 32);
      if (!mayChange) {
        ASSERT_EQ(after[i], before[i]) << "byte " << i;
      }
    }
  }
}

// Two stations validate one day at once while the writing program keeps rewriting its own
// header bytes, the invoice count and the day figures, without any lock. A lost count shows
// only when both stations read the same damaged invoice before either marks it, so the run is
// repeated on fresh files, every other invoice damaged, both stations let go together.
TEST_F(InvoiceValidity, StationsMarkingAtOnceCountEachInvoiceOnceAndKeepTheWritersBytes) {
  constexpr int invoices = 200;
  std::string bytes = header("0  ", "200    ");
  int damaged = 0;
  for (int k = 1; k <= invoices; ++k) {
    bool bad = k % 2 == 0;
    damaged += bad ? 1 : 0;
    bytes += bad ? invoice(6, "0") : invoice();
  }
  ASSERT_EQ(damaged, 100);
  std::string expected = bytes;
  expected.replace(3, 3, "100");
  for (std::size_t at : {11, 71, 110, 149, 227}) expected.replace(at, 7, "499    ");
  for (int k = 2; k <= invoices; k += 2)
    expected.replace(static_cast<std::size_t>(k) * recordLength + 30, 2, "B ");
  const std::string path = dir_.file(std::string(dayFile));

  for (int trial = 0; trial < 8; ++trial) {
    SCOPED_TRACE("trial " + std::to_string(trial));
    writeDay(bytes);
    testing::WorkerProcesses workers;
    testing::Pipe go;
    auto station = [this, &go]() {
      HandOverState state = testing::recordState(dir_);
      state.networkMode() = "Y";
      InvoiceFile file;
      file.openInvoiceFile(state, day);
      if (go.receive() != 'g') return 2;
      for (int round = 0; round < 2; ++round)
        for (int k = 1; k <= invoices; ++k) {
          InvoiceRecord copy = file.readInvoice(k);
          if (validateInvoice(file, k, copy) != (k % 2 == 0)) return 1;
        }
      return 0;
    };
    auto writer = [&path, &go]() {
      platform::RecordFile file;
      file.open(path, static_cast<int>(recordLength), platform::Sharing::denyNone);
      if (go.receive() != 'g') return 2;
      for (int round = 0; round < 500; ++round) {
        std::string figure = std::to_string(round);
        figure.resize(7, ' ');
        for (std::size_t at : {11, 71, 110, 149, 227}) file.writeBytes(1, at, figure);
      }
      return 0;
    };
    workers.start(writer);
    workers.start(station);
    workers.start(station);
    go.send("ggg");
    ASSERT_EQ(workers.waitAll(), (std::vector<int>{0, 0, 0}));
    ASSERT_EQ(dir_.read(std::string(dayFile)), expected);
  }
}

// The day's file opened by the network rule on a store's directory.
void openDay(InvoiceFile& file, const std::string& directory) {
  HandOverState state;
  initHandOverState(state);
  state.dataDirectory = directory;
  state.networkMode() = "Y";
  file.openInvoiceFile(state, day);
}

// The header's count against the invoices that read BAD.
std::vector<std::string> badCountProblems(const std::string& directory) {
  InvoiceFile file;
  openDay(file, directory);
  const int invoices = file.file().recordCount() - 1;
  int bad = 0;
  for (int k = 1; k <= invoices; ++k)
    if (file.readInvoice(k).view(InvoiceRecord::invoiceStatus) == InvoiceStatusCode::bad) ++bad;
  const double counted = file.readInvoiceHeader().number(InvoiceFileHeader::badInvoiceCount);
  if (counted == bad) return {};
  return {"the header counts " + std::to_string(counted) + " BAD, " + std::to_string(bad) +
          " read BAD"};
}

// The mark of invoice 2 of three, one BAD already, killed at each of its steps; then a program
// of the suite starts on the directory.
testing::CrashCase badMarkCase() {
  return {
      .name = "the BAD mark",
      .files = {std::string(dayFile)},
      .build =
          [](const std::string& directory) {
            std::ofstream(directory + std::string(dayFile), std::ios::binary)
                << header("1  ", "3      ") << invoice(30, "B ") << invoice(6, "0") << invoice();
          },
      .update =
          [](const std::string& directory) {
            InvoiceFile file;
            openDay(file, directory);
            InvoiceRecord copy = file.readInvoice(2);
            markInvoiceBad(file, 2, copy);
          },
      .recover = [](const std::string& directory) { rollBackInterruptedUpdates(directory); },
      .problems = badCountProblems,
  };
}

TEST(BadMarkCrash, AKillAtAnyStepLeavesTheOldOrTheNewFileOnceAProgramStarts) {
  const testing::CrashWalk walk = testing::walkKillPoints(badMarkCase());
  EXPECT_GT(walk.killed, 0);
  EXPECT_EQ(walk.failures, std::vector<std::string>{});
}

TEST(BadMarkCrash, WithoutTheJournalAKillLeavesTheCountAndTheStatusApart) {
  const testing::CrashWalk walk = testing::walkKillPoints(badMarkCase(), true);
  EXPECT_NE(walk.failures, std::vector<std::string>{});
}

// Another open file holding invoice 2's record: the mark takes the header, then waits at the
// invoice and writes nothing until that lock is let go.
TEST_F(InvoiceValidity, TheMarkWaitsForTheInvoiceRecordsOwnLock) {
  writeDay(header("0  ", "3      ") + invoice() + invoice(6, "0") + invoice());
  const std::string before = dayBytes();
  platform::RecordFile other;
  other.open(dir_.file(std::string(dayFile)), static_cast<int>(recordLength),
             platform::Sharing::denyNone);
  using platform::LockMode;
  using platform::LockRange;
  using platform::RecordLock;
  RecordLock invoiceLock = RecordLock::lock(other, LockRange::record(3), LockMode::exclusive);
  open();
  std::atomic<bool> done = false;
  std::thread marking([&] {
    InvoiceRecord copy = file_.readInvoice(2);
    markInvoiceBad(file_, 2, copy);
    done = true;
  });
  // The mark holds the header once it is past its first lock.
  while (RecordLock::tryLock(other, LockRange::record(1), LockMode::shared))
    std::this_thread::yield();
  for (int k = 0; k < 200 && !done; ++k) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  EXPECT_FALSE(done) << "the mark went on past a held invoice record";
  EXPECT_EQ(dayBytes(), before);
  invoiceLock.release();
  marking.join();
  EXPECT_EQ(dayBytes(), withBytes(withBytes(before, 2 * recordLength + 30, "B "), 3, "1  "));
}

}  // namespace
}  // namespace qdn
