// Each damage done to a copy of the demo store against the lines the checks must give for it:
// every expected line is there, and no FAULT is listed that the damage does not explain.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "frame/journal_format.hpp"
#include "look/checks.hpp"
#include "look_store.hpp"

namespace qdn {
namespace {

using look::Mark;
using testing::LookStore;

// Drives a table of damages through the checks. For each entry a new store is made, the entry's
// function changes its files, runChecks reads them, and the resulting lines are compared with the
// entry's expected ones in both directions. Further tests cover the undamaged store and the checks
// of printer and sort directory, which need only a changed Store value. A new damage needs only a
// new table entry.
struct Expected {
  Mark mark;
  // Left empty, it accepts a line about whichever file; the settings file entry uses this and
  // relies on mark and words alone.
  std::string file;
  // Looked for as a part of the line's full text, so an entry may quote just the numbers that
  // matter.
  std::string words;
};

// One row of the table. The function gets a const store because it changes the files on disk, not
// the object.
struct Damage {
  const char* name;
  std::function<void(const LookStore&)> damage;
  // Has to name every fault the damage causes, including those in other files. Cutting 100 bytes
  // from CUSTA-2.FIL breaks its record 260, and also leaves KEYS.FIL counting 260 where 259 whole
  // records remain.
  std::vector<Expected> lines;
};

std::string fiftyLines(int count, const std::string& odd = "", int oddLine = 0) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += (i == oddLine ? odd : std::string("12.5")) + "\r\n";
  return text;
}

// Built once, on the first call. The merchandise entries all start from highest record 70, 3 empty
// cells and hint 25, so each changes one or two counters and expects the recount to come back to
// those values, unless the highest record was raised.
const std::vector<Damage>& damages() {
  static const std::vector<Damage> table{
      {"a customer file cut mid-record",
       [](const LookStore& s) { s.cut("CUSTA-2.FIL", 100); },
       {{Mark::fault, "CUSTA-2.FIL", "record 260: a partial last record of 164 bytes"},
        {Mark::fault, "KEYS.FIL", "store 2 is 260, past the 259 records of CUSTA-2.FIL"}}},
      {"a merchandise counter one off",
       [](const LookStore& s) { s.setKey(6, 3, "2"); },
       {{Mark::fault, "KEYS.FIL",
         "record 6: the counters read highest record 70, empty cells 2, hint 25; a recount of "
         "MERCH.FIL gives highest record 70, empty cells 3, hint 25 (one empty cell too few"}}},
      {"a negative empty-cell count, which reads as 0",
       [](const LookStore& s) {
         // With the highest record raised to 120, the recount keeps 120 and counts the 50 cells
         // from 71 to 120 as empty too: 3 + 50 = 53.
         s.setKey(6, 3, "-2");
         s.setKey(6, 2, "120");
       },
       {{Mark::fault, "KEYS.FIL", "gives highest record 120, empty cells 53, hint 25"}}},
      {"a hint past an empty cell",
       [](const LookStore& s) { s.setKey(6, 4, "40"); },
       {{Mark::fault, "KEYS.FIL", "gives highest record 70, empty cells 3, hint 25"}}},
      {"an item above the highest record",
       [](const LookStore& s) { s.setKey(6, 2, "60"); },
       {{Mark::fault, "KEYS.FIL", "gives highest record 70"}}},
      {"a 49-line day log",
       [](const LookStore& s) { s.data.write("12-22-26.LOG", fiftyLines(49)); },
       {{Mark::fault, "12-22-26.LOG", "holds 49 of its 50 lines"}}},
      {"a log value that does not read",
       [](const LookStore& s) { s.data.write("12-21-26.LOG", fiftyLines(50, "12,50", 7)); },
       {{Mark::fault, "12-21-26.LOG", "line 7: the value does not read as a number: \"12,50\""}}},
      {"a leftover temporary file",
       [](const LookStore& s) { s.data.write("12-22-26.LOG.tmp99999999-1", "1\r\n"); },
       {{Mark::note, "12-22-26.LOG.tmp99999999-1",
         "left by an interrupted save of 12-22-26.LOG (process 99999999 is gone)"}}},
      {"a KEYS.FIL highest number past the file",
       [](const LookStore& s) { s.setKey(9, 2, "9999"); },
       {{Mark::fault, "KEYS.FIL",
         "record 9 field 2: the highest customer number of store 3 is "
         "9999, past the 220 records of CUSTA-3.FIL"},
        {Mark::fault, "KEYS.FIL", "past the 220 records of CUSTB-3.FIL"}}},
      {"a player counter that does not read",
       [](const LookStore& s) { s.setKey(4, 2, "4S"); },
       {{Mark::fault, "KEYS.FIL", "record 4 field 2: the highest player record does not read"}}},
      {"a settings file writable by others",
       [](const LookStore& s) { ::chmod(s.data.file("qdn.conf").c_str(), 0666); },
       {{Mark::fault, "", "writable by other users"}}},
      {"a missing OPTIONS.DTA",
       [](const LookStore& s) { std::filesystem::remove(s.data.file("OPTIONS.DTA")); },
       {{Mark::fault, "OPTIONS.DTA", "missing: the menu stops at it"}}},
      {"a short DAILY.DTA",
       [](const LookStore& s) { s.data.write("DAILY.DTA", "\"ONE\",\"TWO\"\r\n"); },
       {{Mark::fault, "DAILY.DTA", "short: it holds fewer than its 25 items"}}},
      {"a price that does not read",
       [](const LookStore& s) {
         // Replaces just the text before the first comma or line end, so item 1 alone is bad and
         // the other prices keep their places. The new text ends in a letter O, not a zero.
         std::string prices = s.data.read("PRICES.DTA");
         prices.replace(0, prices.find_first_of(",\r\n"), "1.5O");
         s.data.write("PRICES.DTA", prices);
       },
       {{Mark::fault, "PRICES.DTA", "item 1: \"1.5O\" does not read as a number"}}},
      {"an account field that does not read",
       [](const LookStore& s) { s.patch("CUSTB-1.FIL", 336 * 4 + 101, "12A.50 "); },
       {{Mark::fault, "CUSTB-1.FIL", "record 5 (accountCharges \"12A.50 \")"}}},
      {"an invoice file cut mid-record",
       [](const LookStore& s) { s.cut("12-23-26.INV", 500); },
       {{Mark::fault, "12-23-26.INV", "a partial last record of 612 bytes"},
        {Mark::fault, "12-23-26.INV", "the header counts"}}},
      {"an invoice header counting too many",
       [](const LookStore& s) { s.patch("12-20-26.INV", 11, "90     "); },
       {{Mark::fault, "12-20-26.INV",
         "record 1: the header counts 90 invoices, the file holds 48"}}},
      {"an invoice file without its signature",
       [](const LookStore& s) { s.patch("12-19-26.INV", 0, "000"); },
       {{Mark::fault, "12-19-26.INV", "the header's signature is not 321"}}},
      {"an empty invoice file of a look-up",
       [](const LookStore& s) { s.data.write("11-30-26.INV", ""); },
       {{Mark::note, "11-30-26.INV", "empty: a look-up of a day without invoices made it"}}},
      {"a merchandise file shorter than its capacity",
       [](const LookStore& s) { s.cut("MERCH.FIL", 277 * 10); },
       {{Mark::fault, "KEYS.FIL", "the capacity reads 120, MERCH.FIL holds 110 records"}}},
      {"a stale work file",
       [](const LookStore& s) {
         s.data.write("SORT.HLD", std::string(21, ' '));
         // Set after the write, which would otherwise renew the file's time. 72 hours are the 3
         // days the expected line names.
         auto old = std::filesystem::file_time_type::clock::now() - std::chrono::hours(72);
         std::filesystem::last_write_time(s.data.file("SORT.HLD"), old);
       },
       {{Mark::note, "SORT.HLD", "stale: no run claims it and it has not changed for 3 days"}}},
      {"a crash journal waiting, a station's clear one left, and a stray file",
       [](const LookStore& s) {
         // The directory has to exist before the three files are written into it.
         std::filesystem::create_directory(s.data.file("JOURNAL"));
         // Written with the program's own encoder, so the check meets a journal with work in it;
         // the 16 zero bytes of the second file must pass as a clear one.
         Journal journal;
         journal.station = "GONE-1";
         journal.files = {{"KEYS.FIL", 80, 800, false}};
         journal.locks = {{0, 6, 6}};
         journal.runs = {{0, 400, "120"}};
         s.data.write("JOURNAL/GONE-1-1.JNL", encodeJournal(journal));
         s.data.write("JOURNAL/GONE-2-1.JNL", std::string(16, '\0'));
         s.data.write("JOURNAL/KEYS.FIL.jnl", "old bytes");
       },
       {{Mark::note, "JOURNAL/GONE-1-1.JNL", "waits to be rolled back by the next program"},
        {Mark::ok, "JOURNAL/GONE-2-1.JNL", "left clear by a station that ended"},
        {Mark::note, "JOURNAL/KEYS.FIL.jnl", "not a journal"}}},
  };
  return table;
}

// True when a single entry matches the line in mark, file and words together. The test uses it
// both ways: with one entry to find an expected line, and with the whole list to accept a fault.
bool explained(const look::CheckLine& line, const std::vector<Expected>& expected) {
  for (const Expected& e : expected)
    if (line.mark == e.mark && (e.file.empty() || line.file == e.file) &&
        look::lineText(line).find(e.words) != std::string::npos)
      return true;
  return false;
}

TEST(DamagedStores, EachDamageGivesItsLinesAndNoOtherFault) {
  for (const Damage& d : damages()) {
    SCOPED_TRACE(d.name);
    // A new store for each entry, so one damage cannot show up in the lines of the next.
    LookStore store;
    d.damage(store);
    look::CheckLines lines = look::runChecks(store.store());
    for (const Expected& e : d.lines) {
      bool found = false;
      for (const look::CheckLine& line : lines) found = found || explained(line, {e});
      EXPECT_TRUE(found) << "no line \"" << e.words << "\" in\n" << testing::listed(lines);
    }
    // Only faults are held against the list. Notes and ok lines may appear unlisted, since even
    // the undamaged store gives a note.
    for (const look::CheckLine& line : lines) {
      if (line.mark != Mark::fault) continue;
      EXPECT_TRUE(explained(line, d.lines)) << "unexpected: " << look::lineText(line);
    }
  }
}

TEST(DamagedStores, ACleanDemoStoreGivesNoFault) {
  LookStore store;
  look::CheckLines lines = look::runChecks(store.store());
  // Equality, not an upper limit: the demo store is expected to give at least one note, so a
  // result of only ok lines fails as well.
  EXPECT_EQ(look::worstMark(lines), Mark::note) << testing::listed(lines);
  // Every check had its say: a line of each file kind is there.
  for (const char* file : {"COMPANY.DTA", "KEYS.FIL", "CUSTB-4.FIL", "MERCH.FIL", "12-24-26.INV",
                           "12-23-26.LOG", "leftovers", "record locks"}) {
    // A check that did not run would report no fault either, so its line has to be present.
    bool found = false;
    for (const look::CheckLine& line : lines) found = found || line.file == file;
    EXPECT_TRUE(found) << file << " not checked:\n" << testing::listed(lines);
  }
}

TEST(DamagedStores, APrinterWhoseCommandIsMissingOrADirectoryGone) {
  LookStore store;
  // A copy of the store's description; changing its fields alters what checkStation looks for
  // without touching the files.
  look::Store where = store.store();
  where.printerDestination = "command:no-such-spooler-here -o raw";
  where.sortDirectory = store.data.file("gone") + "/";
  look::CheckLines lines = look::checkStation(where);
  std::string text = testing::listed(lines);
  EXPECT_NE(text.find("FAULT printer: command:no-such-spooler-here -o raw: the spool command is "
                      "not found"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("FAULT sort directory: " + where.sortDirectory + " is missing"),
            std::string::npos)
      << text;
  where.printerDestination = "command:/bin/sh -c true";
  // The sort directory is still missing here, so only the printer's line is looked at, not the
  // worst mark.
  EXPECT_NE(testing::listed(look::checkStation(where)).find("OK    printer"), std::string::npos);
}

}  // namespace
}  // namespace qdn
