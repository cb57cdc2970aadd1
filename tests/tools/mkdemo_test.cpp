// The demo store: the same seed and day give the same bytes; every file is whole and loads as
// the programs load it; the counters of KEYS.FIL describe the files; and the customers,
// invoices and items hold every case the reports tell apart.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "frame/configuration.hpp"
#include "frame/dates.hpp"
#include "frame/error.hpp"
#include "frame/keys_file.hpp"
#include "frame/numbers.hpp"
#include "frame/password_hash.hpp"
#include "frame/settings.hpp"
#include "platform/line_file.hpp"
#include "records/customer_records.hpp"
#include "records/inventory_records.hpp"
#include "records/invoice_record.hpp"
#include "records/merchandise_record.hpp"
#include "records/movie_records.hpp"
#include "support/temp_directory.hpp"
#include "tools/demo/demo_arguments.hpp"
#include "tools/demo/demo_configuration.hpp"
#include "tools/demo/demo_logs.hpp"
#include "tools/demo/demo_settings.hpp"
#include "tools/demo/demo_store.hpp"

namespace qdn {
namespace {

namespace fs = std::filesystem;
using demo::DemoOptions;
using demo::DemoScale;
using testing::TempDirectory;

// A fixed day keeps the expected dates the same on whatever day the tests run; the period dates
// 03-01-2024 and 01-01-2024 below follow from it.
constexpr const char* demoToday = "03-15-2024";

using FileBytes = std::map<std::string, std::string>;

// Reads each directory entry whole and in binary, so line ends and bytes above 127 arrive
// unchanged. The map sorts by file name, which is also the order in which callers walk the files.
FileBytes filesIn(const fs::path& directory) {
  FileBytes files;
  for (const auto& entry : fs::directory_iterator(directory)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = {std::istreambuf_iterator<char>(in), {}};
  }
  return files;
}

DemoOptions optionsFor(const TempDirectory& directory, std::uint64_t seed,
                       std::string today = demoToday) {
  return {directory.path().string(), DemoScale::demo, seed, std::move(today)};
}

// The data directory is set after the initialisation, which can then not overwrite it. The
// configuration is not loaded here; tests that need it call loadConfiguration.
HandOverState stateOn(const TempDirectory& directory) {
  HandOverState state;
  initHandOverState(state);
  state.dataDirectory = directory.prefix();
  return state;
}

// The record length of a record file by its name; 0 for the line files.
int recordLengthOf(const std::string& name) {
  // A prefix stands for a whole name or for a family: CUSTA- covers the files of all four stores.
  const std::pair<const char*, int> lengths[] = {
      {"CUSTA-", 264},   {"CUSTB-", 336},     {"KEYS.FIL", 80},    {"PLAYERS.FIL", 312},
      {"MISC.FIL", 316}, {"MOVIES.FIL", 158}, {"TITLES.FIL", 195}, {"MERCH.FIL", 277}};
  for (auto [prefix, length] : lengths)
    if (name.starts_with(prefix)) return length;
  // Invoice files are named by their date, so only the ending marks them. DTA and LOG files fall
  // through to 0.
  return name.ends_with(".INV") ? 1112 : 0;
}

TEST(DemoStoreWriting, TheSameSeedAndDayGiveTheSameBytesAnotherSeedOtherCustomers) {
  TempDirectory first, second, other;
  demo::writeDemoStore(optionsFor(first, 7));
  demo::writeDemoStore(optionsFor(second, 7));
  demo::writeDemoStore(optionsFor(other, 8));
  FileBytes firstFiles = filesIn(first.path()), secondFiles = filesIn(second.path());
  FileBytes otherFiles = filesIn(other.path());
  ASSERT_GE(firstFiles.size(), 30u);
  ASSERT_EQ(firstFiles.size(), secondFiles.size());
  // With equal counts, finding each name of the first in the second means that the two sets of
  // names are the same. The name is looked up before the index is used, as operator[] would add a
  // missing one.
  for (const auto& [name, bytes] : firstFiles)
    EXPECT_TRUE(secondFiles.count(name) && secondFiles[name] == bytes) << name;
  for (const char* name : {"CUSTA-1.FIL", "CUSTA-2.FIL", "CUSTA-3.FIL", "CUSTA-4.FIL"})
    EXPECT_NE(firstFiles[name], otherFiles[name]) << name;
}

TEST(DemoStoreWriting, WritingAgainReplacesALongerFileWhole) {
  TempDirectory directory;
  // Both files are made longer than the store needs: 50 records of Z here and 20000 customers
  // below, where store 1 gets 300. A writer that did not cut the old file would leave Zs behind or
  // a size of 5280000 instead of 79200.
  directory.write("KEYS.FIL", std::string(80 * 50, 'Z'));
  directory.write("CUSTA-1.FIL", std::string(264 * 20000, 'Z'));
  demo::writeDemoStore(optionsFor(directory, 7));
  EXPECT_EQ(directory.read("KEYS.FIL").find('Z'), std::string::npos);
  EXPECT_EQ(directory.read("CUSTA-1.FIL").size(), 264u * 300);
}

// The invoice files of the 14 days up to today, the logs of every one of them before today.
TEST(DemoStoreWriting, InvoiceFilesCoverTheFourteenDaysUpToTodayAndLogsTheDaysBefore) {
  struct Case {
    const char* today;
    const char* firstInvoiceFile;
  };
  // The first window crosses a new year, the second a leap day: 13 days before 03-02-2024 is
  // 02-18-2024 only because February has 29 days.
  const Case cases[] = {{"01-05-2024", "12-23-23.INV"}, {"03-02-2024", "02-18-24.INV"}};
  for (const Case& c : cases) {
    TempDirectory directory;
    demo::writeDemoStore(optionsFor(directory, 3, c.today));
    std::vector<std::string> invoiceFiles, logs;
    for (const auto& [name, bytes] : filesIn(directory.path())) {
      if (name.ends_with(".INV")) invoiceFiles.push_back(name);
      if (name.ends_with(".LOG")) logs.push_back(name);
    }
    // Names start with month and day, so the year is moved to the front for comparing: 12-23-23
    // becomes 2312-23- and sorts before 2401-05-. By plain name January would come first.
    std::sort(invoiceFiles.begin(), invoiceFiles.end(), [](const auto& a, const auto& b) {
      return a.substr(6, 2) + a.substr(0, 6) < b.substr(6, 2) + b.substr(0, 6);
    });
    ASSERT_EQ(invoiceFiles.size(), 14u) << c.today;
    EXPECT_EQ(invoiceFiles.front(), c.firstInvoiceFile);
    std::string today = c.today;
    EXPECT_EQ(invoiceFiles.back(), today.substr(0, 6) + today.substr(8) + ".INV");
    std::vector<std::string> closedDays;
    // The last file is today's and has no log yet, so the loop stops one short: 14 invoice files,
    // 13 logs.
    for (std::size_t i = 0; i + 1 < invoiceFiles.size(); ++i)
      closedDays.push_back(invoiceFiles[i].substr(0, 8) + ".LOG");
    std::sort(logs.begin(), logs.end());
    std::sort(closedDays.begin(), closedDays.end());
    EXPECT_EQ(logs, closedDays) << c.today;
  }
}

TEST(DemoStoreWriting, ATodayThatIsNoDateIsRefused) {
  // A day or month out of range, another field order, a year as early as 1849, a month of one
  // digit and an empty text are each refused by an exception.
  for (const char* today :
       {"02-30-2024", "13-01-2024", "2024-03-15", "03-15-1849", "3-15-2024", ""}) {
    TempDirectory directory;
    EXPECT_THROW(demo::writeDemoStore(optionsFor(directory, 1, today)), std::invalid_argument)
        << today;
  }
}

TEST(DemoArguments, TakeTheDirectoryScaleSeedAndToday) {
  // The directory stands between options here, so order does not matter. The second argument is
  // the day used when there is no --today; 01-01-2000 must lose to 12-31-1999.
  auto parsed = demo::parseDemoArguments(
      {"--seed", "42", "/tmp/store", "--today", "12-31-1999", "--scale", "full"}, "01-01-2000");
  ASSERT_TRUE(parsed);
  EXPECT_EQ(parsed->store.directory, "/tmp/store");
  EXPECT_EQ(parsed->store.scale, DemoScale::full);
  EXPECT_EQ(parsed->store.seed, 42u);
  EXPECT_EQ(parsed->store.today, "12-31-1999");
  EXPECT_FALSE(parsed->settingsProgramDirectory);

  auto defaults = demo::parseDemoArguments({"store"}, "06-07-2024");
  ASSERT_TRUE(defaults);
  EXPECT_EQ(defaults->store.scale, DemoScale::demo);
  EXPECT_EQ(defaults->store.seed, 1u);
  EXPECT_EQ(defaults->store.today, "06-07-2024");

  // The largest number of 64 bits, 2^64 - 1, still fits; the refused list further down has the
  // next one, ending in 616.
  auto largest = demo::parseDemoArguments({"store", "--seed", "18446744073709551615"}, demoToday);
  ASSERT_TRUE(largest);
  EXPECT_EQ(largest->store.seed, 18446744073709551615u);

  auto withSettings = demo::parseDemoArguments({"store", "--settings", "/usr/lib/qdn"}, demoToday);
  ASSERT_TRUE(withSettings);
  EXPECT_EQ(withSettings->settingsProgramDirectory, "/usr/lib/qdn");
}

// The demo's settings are a file every program reads, private to the user, and never written
// over a station's own.
TEST(DemoSettings, AreReadAsTheyAreWrittenAndNeverReplaceAStationsOwn) {
  TempDirectory directory;
  const std::string store = directory.path().string();
  // The result tells whether a file was written: true for the new one, false for the second call
  // below, which must leave the first content alone.
  ASSERT_TRUE(demo::writeDemoSettings(store, "/opt/programs"));
  const std::string path = store + "/qdn.conf";
  struct stat status {};
  ASSERT_EQ(::stat(path.c_str(), &status), 0);
  // The mask keeps the permission bits and drops the file type; 0600 lets the owner alone read and
  // write.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
  Settings settings = readSettings(path);
  EXPECT_EQ(settings.programDirectory, "/opt/programs/");
  EXPECT_EQ(settings.printerDestination, "file:" + store + "/PRINTER.OUT");
  // The suite's built-in master password, kept as a hash of today's strength.
  EXPECT_EQ(parsePasswordHash(settings.masterPassword).value().iterations, newPasswordIterations);
  // The hash cannot be turned back, so the password is tried against it; the same letters in small
  // must fail.
  EXPECT_TRUE(passwordMatches(settings.masterPassword, "QUIMBLOX"));
  EXPECT_FALSE(passwordMatches(settings.masterPassword, "quimblox"));

  EXPECT_FALSE(demo::writeDemoSettings(store, "/elsewhere"));
  EXPECT_EQ(readSettings(path).programDirectory, "/opt/programs/");
}

TEST(DemoArguments, RefuseWhatDoesNotFitTheUsage) {
  // Covers no directory or two, an unknown scale or option, an option whose value is lacking or
  // empty, and seeds that are signed, followed by a letter or one above 2^64 - 1.
  const std::vector<std::vector<std::string>> refused = {
      {},
      {"--seed", "5"},
      {"a", "b"},
      {"store", "--scale", "huge"},
      {"store", "--scale"},
      {"store", "--seed", "-3"},
      {"store", "--seed", "12x"},
      {"store", "--seed", "18446744073709551616"},
      {"store", "--seed", "+3"},
      {"store", "--verbose"},
      {"store", "--settings"},
      {"store", "--settings", ""},
  };
  for (const auto& arguments : refused)
    EXPECT_FALSE(demo::parseDemoArguments(arguments, demoToday))
        << ::testing::PrintToString(arguments);
}

// One demo store for the checks below, which only read it.
class DemoStore : public ::testing::Test {
 protected:
  // Written once for the suite and shared, so the tests may run in any order as long as none
  // changes a file. The counters are kept to compare what the writer reports with what KEYS.FIL
  // holds.
  static void SetUpTestSuite() {
    directory_ = new TempDirectory;
    counters_ = demo::writeDemoStore(optionsFor(*directory_, 7));
  }
  static void TearDownTestSuite() {
    delete directory_;
    directory_ = nullptr;
  }

  static const TempDirectory& directory() { return *directory_; }
  static const demo::KeyCounters& counters() { return counters_; }
  static HandOverState state() { return stateOn(*directory_); }
  static double today() { return dayNumberOf(state(), demoToday); }

  // In name order, which is date order only inside one year; the 14 days up to demoToday all lie
  // in March 2024.
  static std::vector<std::string> invoiceFiles() {
    std::vector<std::string> names;
    for (const auto& [name, bytes] : filesIn(directory_->path()))
      if (name.ends_with(".INV")) names.push_back(name);
    return names;
  }

  // Every invoice of every day, with its day's header.
  struct DayFile {
    std::string name;
    InvoiceFileHeader header;
    std::vector<InvoiceRecord> invoices;
  };
  // Each 1112 bytes are one record: the first is the day's header, the rest are invoices, so a
  // file of 36696 bytes gives a header and 32 invoices. The invoices are cut from the bytes and
  // not read through the programs' own file code.
  static std::vector<DayFile> invoiceDays() {
    std::vector<DayFile> days;
    for (const std::string& name : invoiceFiles()) {
      std::string bytes = directory_->read(name);
      DayFile day{name, InvoiceFileHeader(bytes.substr(0, 1112)), {}};
      for (std::size_t at = 1112; at < bytes.size(); at += 1112)
        day.invoices.emplace_back(bytes.substr(at, 1112));
      days.push_back(std::move(day));
    }
    return days;
  }

 private:
  static inline TempDirectory* directory_ = nullptr;
  static inline demo::KeyCounters counters_;
};

TEST_F(DemoStore, EveryFileIsThereAndEveryRecordFileHoldsWholeRecords) {
  FileBytes files = filesIn(directory().path());
  for (const char* name : {"COMPANY.DTA", "DAILY.DTA", "PRICES.DTA", "OPTIONS.DTA", "KEYS.FIL",
                           "PLAYERS.FIL", "MISC.FIL", "MOVIES.FIL", "TITLES.FIL", "MERCH.FIL"})
    EXPECT_TRUE(files.count(name)) << name;
  for (int store = 1; store <= 4; ++store)
    for (const char* kind : {"CUSTA-", "CUSTB-"})
      EXPECT_TRUE(files.count(kind + std::to_string(store) + ".FIL")) << kind << store;
  for (const auto& [name, bytes] : files) {
    int length = recordLengthOf(name);
    if (length == 0) continue;
    // An empty file would pass the division below with remainder 0, so it is ruled out first.
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(bytes.size() % static_cast<std::size_t>(length), 0u) << name;
  }
}

TEST_F(DemoStore, ConfigurationLoadsWithTheStoresNamesInTheirSlots) {
  HandOverState loaded = state();
  ASSERT_NO_THROW(loadConfiguration(loaded));
  EXPECT_EQ(loaded.companyText[1], "MOUNTAIN VIEW VIDEO");
  EXPECT_EQ(loaded.companyText[2], "1250 W. COLFAX AVE., SUITE 4");  // one quoted item
  EXPECT_EQ(loaded.companyText[3] + ", " + loaded.companyText[4] + " " + loaded.companyText[5],
            "LAKEWOOD, CO 80215");
  EXPECT_EQ(loaded.companyText[20], "Y");
  EXPECT_EQ(loaded.companyText[38], "150.00");
  EXPECT_EQ(loaded.companyText[29], "OWNER");
  EXPECT_EQ(loaded.companyText[31], "CLERK");
  for (int slot = 42; slot <= 45; ++slot) EXPECT_FALSE(loaded.companyText[slot].empty()) << slot;
  EXPECT_EQ(loaded.companyText[42], "REWIND FEE");
  // The period dates are real dates, A in this month, B from new year, C earlier still.
  EXPECT_EQ(loaded.companyText[67], "03-01-2024");
  EXPECT_EQ(loaded.companyText[68], "01-01-2024");
  // Compared as day numbers, because texts in month-day-year order do not sort by date.
  EXPECT_LT(dayNumberOf(loaded, loaded.companyText[69]), dayNumberOf(loaded, "01-01-2024"));
  EXPECT_EQ(loaded.optionText[4][5], "AUCTION, USED STOCK");
  EXPECT_EQ(loaded.optionText[4][0], "NONE ASSIGNED");
  EXPECT_EQ(loaded.optionText[5][1], "VHS");
  EXPECT_EQ(loaded.optionText[5][6], "LASER DISC");
  EXPECT_EQ(loaded.optionText[6][1], "LAKEWOOD");
  EXPECT_EQ(loaded.optionText[8][1], "NOT FOR SALE");
  EXPECT_FLOAT_EQ(loaded.priceTable[0][1][1][1], 0.99F);
}

TEST_F(DemoStore, CitiesAreTwentyFiveWithAnAccentedNameAndOneLongerThanFifteen) {
  HandOverState loaded = state();
  loadConfiguration(loaded);
  bool accented = false, long16 = false;
  for (int c = 1; c <= 25; ++c) {
    const std::string& city = loaded.optionText[6][c];
    EXPECT_FALSE(city.empty()) << c;
    // A char may be signed, in which case an accented letter would be negative; the cast makes it
    // a number from 128 to 255.
    accented |= std::any_of(city.begin(), city.end(),
                            [](char ch) { return static_cast<unsigned char>(ch) > 127; });
    long16 |= city.size() > 15;
  }
  EXPECT_TRUE(accented);
  EXPECT_TRUE(long16);
  EXPECT_EQ(loaded.optionText[6][24], "CA\xA5ON CITY");
}

// The loaders stop at the last item they need; the files must end right there, and their
// lines end with CR LF as the DOS setup functions write them.
TEST_F(DemoStore, ConfigurationFilesHoldExactlyTheirItemsWithDosLineEnds) {
  struct File {
    const char* name;
    int texts;
    int numbers;
  };
  // Counts of items by file: texts come first, then numbers, so COMPANY.DTA has 125 texts followed
  // by 20 numbers. One item fewer fails in the loops, one more at atEnd.
  for (File file : {File{"COMPANY.DTA", 125, 20}, File{"DAILY.DTA", 25, 0},
                    File{"PRICES.DTA", 0, 1664 + 24}, File{"OPTIONS.DTA", 208, 0}}) {
    std::string content = directory().read(file.name);
    platform::LineItemReader items(content, file.name);
    for (int i = 0; i < file.texts; ++i) ASSERT_TRUE(items.nextText()) << file.name << i;
    for (int i = 0; i < file.numbers; ++i) {
      auto number = items.nextNumberText();
      ASSERT_TRUE(number) << file.name << i;
      EXPECT_FALSE(number->empty()) << file.name << i;
    }
    EXPECT_TRUE(items.atEnd()) << file.name;
    ASSERT_TRUE(content.ends_with("\r\n")) << file.name;
    for (std::size_t at = content.find('\n'); at != std::string::npos;
         at = content.find('\n', at + 1))
      ASSERT_EQ(content[at - 1], '\r') << file.name << " at " << at;
  }
}

TEST_F(DemoStore, HighestCustomerNumbersAreTheLastCustomerOfEachStore) {
  HandOverState current = state();
  KeysFile keys;
  keys.open(current);
  // Customers in stores 1 to 4. The store number counts from 1 and the arrays from 0, hence store
  // - 1.
  const int expected[] = {300, 260, 220, 180};
  for (int store = 1; store <= 4; ++store) {
    int highest = highestCustomerNumber(keys, store);
    EXPECT_EQ(highest, expected[store - 1]);
    EXPECT_EQ(highest, counters().highestCustomer[static_cast<std::size_t>(store - 1)]);
    for (const char* kind : {"CUSTA-", "CUSTB-"}) {
      auto size = fs::file_size(directory().file(kind + std::to_string(store) + ".FIL"));
      // The letter at index 4 tells the two files apart, A with 264 bytes a customer and B with
      // 336. For store 1 that makes 79200 and 100800 bytes, so there is nothing after the last
      // customer.
      EXPECT_EQ(size, static_cast<std::uintmax_t>(highest) * (kind[4] == 'A' ? 264 : 336));
    }
    CustomerFiles files;
    files.openCustomerFiles(current, store);
    EXPECT_FALSE(isEmptyCell(files.readCustomer(highest).address)) << store;
  }
}

TEST_F(DemoStore, UnitCountersNameTheHighestUnitAndOnlyEmptyCellsLieAbove) {
  HandOverState current = state();
  KeysFile keys;
  keys.open(current);
  for (InventoryKind kind : {InventoryKind::players, InventoryKind::miscItems}) {
    // KEYS.FIL holds a unit number, so it is turned into a record number before it can be compared
    // with the file.
    int highest = itemNumberToRecord(kind, highestUnitNumber(keys, kind));
    EXPECT_EQ(highest, kind == InventoryKind::players ? 45 : 28);
    InventoryFile file;
    file.openInventoryFile(current, kind);
    auto records =
        static_cast<int>(fs::file_size(directory().file(
                             kind == InventoryKind::players ? "PLAYERS.FIL" : "MISC.FIL")) /
                         static_cast<std::uintmax_t>(recordLength(kind)));
    EXPECT_GT(records, highest);
    EXPECT_FALSE(isEmptyCell(file.readInventoryRecord(highest)));
    for (int r = highest + 1; r <= records; ++r) {
      InventoryRecord cell = file.readInventoryRecord(r);
      // Each cell above must be X from end to end. isEmptyCell would be too weak a check, since
      // the merchandise file has a cell that counts as empty with old bytes in it.
      EXPECT_EQ(cell.bytes(), std::string(cell.bytes().size(), 'X')) << r;
    }
  }
}

TEST_F(DemoStore, MerchandiseCountersDescribeTheFile) {
  HandOverState current = state();
  KeysFile keys;
  keys.open(current);
  // Three views have to agree: KEYS.FIL, the counters returned by the writer, and the values
  // worked out below from the bytes of MERCH.FIL alone.
  MerchandiseCounters onFile = readMerchandiseCounters(keys);
  std::string bytes = directory().read("MERCH.FIL");
  int records = static_cast<int>(bytes.size() / 277);
  EXPECT_EQ(onFile.capacity, records);
  std::vector<MerchandiseRecord> items;
  for (std::size_t at = 0; at < bytes.size(); at += 277)
    items.emplace_back(std::string_view(bytes).substr(at, 277));
  // Goes down from the last record to the first that is in use, so empty cells at the end do not
  // raise it.
  int highest = records;
  while (highest > 0 && isEmptyCell(items[static_cast<std::size_t>(highest - 1)])) --highest;
  // With records 3 and 6 empty out of 6, the highest is 5, one empty cell lies below it and the
  // first empty one is 3; record 6 counts as spare room.
  int emptyBelowTop = 0, firstEmpty = 0, emptyWithOldBytes = 0;
  for (int r = 1; r <= records; ++r) {
    const MerchandiseRecord& item = items[static_cast<std::size_t>(r - 1)];
    if (!isEmptyCell(item)) continue;
    // Counted before the cells above the highest are passed over, so it covers the whole file.
    // Such a cell passes isEmptyCell but does not equal emptyCell(), as other bytes are still in
    // it.
    if (item != emptyCell()) ++emptyWithOldBytes;
    if (r > highest) continue;
    ++emptyBelowTop;
    if (firstEmpty == 0) firstEmpty = r;
  }
  EXPECT_EQ(onFile.highestRecord, highest);
  EXPECT_EQ(onFile.emptyCellCount, emptyBelowTop);
  EXPECT_GE(emptyBelowTop, 1);
  EXPECT_EQ(onFile.firstEmptyHint, firstEmpty);
  EXPECT_LT(highest, records);
  EXPECT_EQ(emptyWithOldBytes, 1);
  EXPECT_EQ(onFile, counters().merchandise);
}

TEST_F(DemoStore, CustomersShowEveryCaseTheReportsTellApart) {
  HandOverState current = state();
  double todayNumber = today();
  std::set<std::string> found;
  std::set<int> cityCodes, birthMonths, anniversaryMonths;
  // Cases are collected by name over all four stores and looked up at the end, so it does not
  // matter which customer shows which case.
  auto note = [&](bool holds, const char* what) {
    if (holds) found.insert(what);
  };
  for (int store = 1; store <= 4; ++store) {
    CustomerFiles files;
    files.openCustomerFiles(current, store);
    for (int n = 1; n <= counters().highestCustomer[static_cast<std::size_t>(store - 1)]; ++n) {
      auto [address, account] = files.readCustomer(n);
      note(isEmptyCell(address), "empty cell");
      // The other fields of an empty cell describe nobody and would be noted as false cases.
      if (isEmptyCell(address)) continue;
      std::string code = address.text(address.cityCode);
      note(code == "  ", "blank city code");
      note(code == "00", "city code 00");
      if (!address.isBlank(address.cityCode))
        cityCodes.insert(static_cast<int>(address.number(address.cityCode)));
      // The labels and the statistics judge expiry by their own functions. They differ on the last
      // day: a membership that ends today is still current for the labels and already expired for
      // the statistics.
      auto label = labelMembershipState(current, account, todayNumber);
      auto statistics = statisticsMembershipState(current, account, todayNumber);
      note(label == MembershipState::nonMember, "non-member");
      note(label == MembershipState::currentMember && statistics == MembershipState::currentMember,
           "current member");
      note(label == MembershipState::expiredMember, "expired member");
      note(label == MembershipState::currentMember && statistics == MembershipState::expiredMember,
           "membership expiring today");
      note(label != MembershipState::nonMember && account.isBlank(account.expiryDate),
           "member without expiry date");
      note(address.isBlank(address.birthDate1), "blank birth date");
      note(account.isBlank(account.firstVisitDate), "never visited");
      note(!address.isBlank(address.firstName5), "five card holders");
      note(account.view(account.ownsPlayer) == "Y", "owns a player");
      note(account.view(account.ownsPlayer) == "N", "owns no player");
      note(account.number(account.accountCharges) + account.number(account.lateFeesDue) +
                   account.number(account.depositsOnFile) <
               0,
           "negative balance");
      for (int p = 1; p <= 3; ++p) {
        // A period counts as used only when movies, players and dollars are all above 0 for the
        // same customer.
        bool rented = account.number(account.movieRents[p]) > 0 &&
                      account.number(account.playerRents[p]) > 0 &&
                      account.number(account.dollarsSpent[p]) > 0;
        note(rented, p == 1   ? "rentals in period A"
                     : p == 2 ? "rentals in period B"
                              : "rentals in period C");
      }
      // Read as a number, a date gives its leading digits, the month: 03-15-2024 gives 3.
      if (!address.isBlank(address.birthDate1))
        birthMonths.insert(static_cast<int>(address.number(address.birthDate1)));
      if (!address.isBlank(address.anniversaryDate))
        anniversaryMonths.insert(static_cast<int>(address.number(address.anniversaryDate)));
      // Only month and day are compared, 03-15, as the year of birth differs from this year.
      note(
          address.view(address.birthDate1).substr(0, 5) == std::string_view(demoToday).substr(0, 5),
          "birthday today");
    }
  }
  for (const char* expected :
       {"empty cell", "blank city code", "city code 00", "non-member", "current member",
        "expired member", "membership expiring today", "member without expiry date",
        "blank birth date", "never visited", "five card holders", "owns a player", "owns no player",
        "negative balance", "rentals in period A", "rentals in period B", "rentals in period C",
        "birthday today"})
    EXPECT_TRUE(found.count(expected)) << expected;
  for (int code = 1; code <= 25; ++code) EXPECT_TRUE(cityCodes.count(code)) << "city " << code;
  EXPECT_TRUE(std::any_of(cityCodes.begin(), cityCodes.end(), [](int c) { return c > 25; }));
  EXPECT_EQ(birthMonths.size(), 12u);
  EXPECT_EQ(anniversaryMonths.size(), 12u);
}

// The validity test of the register and the franchise log, as far as these checks need it.
bool isDamaged(const InvoiceRecord& invoice) {
  // Any one sign is enough. Store 0 and a count of 11 are both present in the demo invoices and
  // both fall outside the limits, 1 to 4 and 10.
  double store = invoice.number(invoice.customerStore);
  double items = invoice.number(invoice.itemCount);
  return invoice.view(invoice.customerNumber) == "XXXX" || store < 1 || store > 4 || items > 10 ||
         invoice.isBlank(invoice.invoiceStatus);
}

TEST_F(DemoStore, InvoiceHeadersCountTheirInvoicesAndTheBadOnesAlreadyMarked) {
  for (const DayFile& day : invoiceDays()) {
    EXPECT_TRUE(hasValidSignature(day.header)) << day.name;
    // The header's count must match the records that follow it; a program that relies on it would
    // otherwise skip invoices or read past the end.
    EXPECT_EQ(invoiceCountOf(day.header), static_cast<int>(day.invoices.size())) << day.name;
    EXPECT_GE(day.invoices.size(), 32u);
    // Counts invoices with the bad status only; a damaged one that is not marked yet stays out, as
    // the header must not include it.
    int bad = 0;
    for (const InvoiceRecord& invoice : day.invoices)
      bad += invoice.view(invoice.invoiceStatus) == InvoiceStatusCode::bad ? 1 : 0;
    EXPECT_EQ(day.header.number(day.header.badInvoiceCount), bad) << day.name;
  }
}

// Everything an invoice names can be looked up: its customer in that store's files, each item
// in the file its number selects.
TEST_F(DemoStore, InvoicesNameCustomersAndItemsThatExist) {
  HandOverState current = state();
  KeysFile keys;
  keys.open(current);
  InventoryFile players, miscItems;
  players.openInventoryFile(current, InventoryKind::players);
  miscItems.openInventoryFile(current, InventoryKind::miscItems);
  MerchandiseFile merchandise;
  merchandise.openMerchandiseFile(current);
  MovieFiles movies;
  movies.open(current);
  int movieRecords = static_cast<int>(fs::file_size(directory().file("MOVIES.FIL")) / 158);
  int titleRecords = static_cast<int>(fs::file_size(directory().file("TITLES.FIL")) / 195);
  // Five places, so that stores 1 to 4 index directly; place 0 is not used.
  std::array<CustomerFiles, 5> customers;
  for (int store = 1; store <= 4; ++store) customers[store].openCustomerFiles(current, store);
  int checked = 0;
  for (const DayFile& day : invoiceDays()) {
    for (const InvoiceRecord& invoice : day.invoices) {
      // Invoices that are bad or damaged may name a customer or item that does not exist, so they
      // are left out.
      if (invoice.view(invoice.invoiceStatus) == InvoiceStatusCode::bad || isDamaged(invoice))
        continue;
      int store = static_cast<int>(invoice.number(invoice.customerStore));
      int number = static_cast<int>(invoice.number(invoice.customerNumber));
      ASSERT_LE(number, highestCustomerNumber(keys, store)) << day.name;
      EXPECT_FALSE(isEmptyCell(customers[static_cast<std::size_t>(store)].readAddress(number)));
      for (int j = 1; j <= usedItemCount(invoice); ++j) {
        CatalogEntry entry = catalogEntryOf(invoice.item(j).number(InvoiceItem::itemNumber));
        ++checked;
        switch (entry.catalog) {
          case ItemCatalog::players:
            EXPECT_LE(entry.record, 45);
            EXPECT_FALSE(isEmptyCell(players.readInventoryRecord(entry.record)));
            break;
          case ItemCatalog::miscItems:
            EXPECT_LE(entry.record, 28);
            EXPECT_FALSE(isEmptyCell(miscItems.readInventoryRecord(entry.record)));
            break;
          // A movie takes two steps: its own record gives the number of a title record, which must
          // lie within TITLES.FIL and hold a title.
          case ItemCatalog::movies: {
            ASSERT_LE(entry.record, movieRecords);
            int title = titleRecordOf(movies.readMovie(entry.record));
            EXPECT_GE(title, 1);
            EXPECT_LE(title, titleRecords);
            EXPECT_FALSE(movies.readTitle(title).isBlank(TitleRecord::titleText));
            break;
          }
          case ItemCatalog::merchandise:
            EXPECT_FALSE(isEmptyCell(merchandise.readMerchandise(entry.record)));
            break;
        }
      }
    }
  }
  EXPECT_GT(checked, 500);
}

// Whole cents compare exactly where sums of doubles do not. Rounding is needed, since 0.29 * 100
// comes out just below 29 and cutting it off would give 28.
long long cents(double amount) { return std::llround(amount * 100); }

TEST_F(DemoStore, InvoiceTotalsAreTheSumsOfTheirItemsAndCharges) {
  for (const DayFile& day : invoiceDays()) {
    for (const InvoiceRecord& invoice : day.invoices) {
      if (invoice.view(invoice.invoiceStatus) == InvoiceStatusCode::bad) continue;
      long long rentals = 0, sales = 0, charges = 0;
      // A damaged invoice may claim 11 items, so the loop is held to 10.
      for (int k = 1; k <= std::min(10, usedItemCount(invoice)); ++k) {
        InvoiceItem item = invoice.item(k);
        // Kinds R and C go into the rental total, anything else into sales. That includes
        // merchandise, whose field holds a quantity.
        std::string_view kind = item.view(item.itemKind);
        (kind == "R" || kind == "C" ? rentals : sales) += cents(item.number(item.itemCharge));
      }
      for (int c = 1; c <= 5; ++c) charges += cents(invoice.number(invoice.chargeAmount[c]));
      for (int k = 1; k <= 2; ++k) charges += cents(invoice.number(invoice.extraChargeAmount[k]));
      EXPECT_EQ(cents(invoice.number(invoice.rentalTotal)), rentals) << day.name;
      EXPECT_EQ(cents(invoice.number(invoice.salesTotal)), sales) << day.name;
      EXPECT_EQ(cents(invoice.number(invoice.chargesTotal)), charges) << day.name;
      // A payment may exceed the invoice by up to 6000 cents, 60.00, since customers also pay on
      // their account.
      EXPECT_LE(cents(invoice.number(invoice.accountPayment)), cents(invoiceTotal(invoice)) + 6000);
    }
  }
}

TEST_F(DemoStore, InvoicesShowEveryCaseTheRegisterAndTheLogTellApart) {
  HandOverState current = state();
  std::set<std::string> found;
  auto note = [&](bool holds, const std::string& what) {
    if (holds) found.insert(what);
  };
  for (const DayFile& day : invoiceDays()) {
    for (const InvoiceRecord& invoice : day.invoices) {
      std::string status = invoice.text(invoice.invoiceStatus);
      // The status is two characters wide with its blanks, so O is noted as "status O " and a
      // blank one as "status " followed by two more spaces.
      note(true, "status " + status);
      // These three are noted before damaged invoices are passed over, as each of them is a kind
      // of damage.
      note(invoice.view(invoice.customerNumber) == "XXXX", "no customer");
      note(invoice.view(invoice.customerStore) == "0", "store 0");
      note(invoice.view(invoice.itemCount) == "11", "11 items");
      if (status == "B " || isDamaged(invoice)) continue;
      for (int k = 1; k <= usedItemCount(invoice); ++k) {
        InvoiceItem item = invoice.item(k);
        CatalogEntry entry = catalogEntryOf(item.number(item.itemNumber));
        std::string kind = item.text(item.itemKind);
        // For merchandise the kind field holds the quantity, which would make a new name for each
        // number; the fixed word sold stands in its place, as in MERCH sold.
        note(true, std::string(catalogShortName(entry.catalog)) + " " +
                       (entry.catalog == ItemCatalog::merchandise ? "sold" : kind));
        note(entry.catalog == ItemCatalog::merchandise && item.number(item.itemKind) >= 2,
             "merchandise quantity");
        note(true, "item state " + item.text(item.itemState));
        // Only rentals have a due date and a return to compare.
        if (kind != "R" && kind != "C") continue;
        ItemReturn back = invoice.itemReturn(k);
        double due = dayNumberOf(current, item.view(item.dueDate));
        double returned = dayNumberOf(current, back.view(back.returnDate));
        // Still out is tested before the dates are compared, so the return date of an item not yet
        // back has no effect.
        note(isStillOut(back), "still out");
        note(!isStillOut(back) && returned < due, "returned early");
        note(!isStillOut(back) && returned > due, "returned late");
      }
      note(invoice.number(invoice.membershipFee) > 0, "membership");
      for (int c = 1; c <= 5; ++c)
        note(invoice.number(invoice.chargeAmount[c]) > 0, "charge " + std::to_string(c));
      for (int k = 1; k <= 2; ++k)
        note(invoice.number(invoice.extraChargeAmount[k]) > 0 &&
                 !invoice.isBlank(invoice.extraChargeName[k]),
             "free charge " + std::to_string(k));
      PaymentMethod method = paymentMethodOf(invoice);
      note(method == PaymentMethod::cash, "cash");
      note(method == PaymentMethod::check, "check");
      note(method == PaymentMethod::bankCard, "bank card");
      double total = invoiceTotal(invoice), paid = invoice.number(invoice.accountPayment);
      // All money taken in with the invoice: on the account, for late fees and as a deposit.
      // Charged to the account means that none of it came in although the total is above 0.
      double received =
          paid + invoice.number(invoice.lateFeePayment) + invoice.number(invoice.depositReceived);
      note(total > 0 && received == 0, "charged to the account");
      // The margin of a tenth of a cent keeps a full payment from counting as a part one through
      // rounding.
      note(paid > 0 && paid < total - 0.001, "paid in part");
      note(total == 0 && paid > 0, "payment on the account");
      note(invoice.number(invoice.lateFeePayment) > 0, "late fees paid");
      note(invoice.number(invoice.depositReceived) > 0, "deposit");
    }
  }
  for (const char* expected : {"status O ",
                               "status S ",
                               "status I ",
                               "status V ",
                               "status B ",
                               "status   ",
                               "no customer",
                               "store 0",
                               "11 items",
                               "MOV R",
                               "MOV S",
                               "MOV C",
                               "PLR R",
                               "PLR S",
                               "MISC R",
                               "MISC S",
                               "MERCH sold",
                               "merchandise quantity",
                               "item state I",
                               "item state O",
                               "item state o",
                               "item state i",
                               "still out",
                               "returned early",
                               "returned late",
                               "membership",
                               "charge 1",
                               "charge 2",
                               "charge 3",
                               "charge 4",
                               "charge 5",
                               "free charge 1",
                               "free charge 2",
                               "cash",
                               "check",
                               "bank card",
                               "charged to the account",
                               "paid in part",
                               "payment on the account",
                               "late fees paid",
                               "deposit"})
    EXPECT_TRUE(found.count(expected)) << expected;
}

TEST_F(DemoStore, DayLogsHoldFiftyLinesWhoseTotalsAgree) {
  int logs = 0;
  for (const auto& [name, content] : filesIn(directory().path())) {
    if (!name.ends_with(".LOG")) continue;
    ++logs;
    std::vector<std::string> lines = platform::readLines(directory().file(name));
    // Asserted, because the lines are indexed up to 50 below. Counting the line feeds as well
    // makes sure that the last line is ended too.
    ASSERT_EQ(lines.size(), 50u) << name;
    EXPECT_EQ(std::count(content.begin(), content.end(), '\n'), 50) << name;
    std::vector<Number> v(51);
    for (int i = 1; i <= 50; ++i) {
      EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)].find(' '), std::string::npos) << name << i;
      v[static_cast<std::size_t>(i)] =
          static_cast<Number>(textToNumber(lines[static_cast<std::size_t>(i - 1)]));
    }
    auto sum = [&](int first, int last) {
      Number total = 0;
      for (int i = first; i <= last; ++i) total += v[static_cast<std::size_t>(i)];
      return total;
    };
    EXPECT_NEAR(v[10], sum(1, 9), 0.005) << name;
    EXPECT_NEAR(v[12], v[10] + v[11], 0.005) << name;
    EXPECT_NEAR(v[18], sum(13, 17), 0.005) << name;
    EXPECT_NEAR(v[21], v[18] + v[19] + v[20], 0.005) << name;
    EXPECT_NEAR(v[22], v[21] - v[12], 0.005) << name;
    EXPECT_EQ(v[11], 150);
    // Customer transactions count every invoice of the day's file.
    std::string invoiceName = name.substr(0, 8) + ".INV";
    // The log and the invoice file of a day share the first eight characters: 03-14-24.LOG belongs
    // to 03-14-24.INV.
    InvoiceFileHeader header(directory().read(invoiceName).substr(0, 1112));
    EXPECT_EQ(v[31], invoiceCountOf(header)) << name;
    for (int i = 41; i <= 50; ++i)
      EXPECT_EQ(lines[static_cast<std::size_t>(i - 1)], "0") << name << i;
  }
  // Without this count a store with no logs at all would pass.
  EXPECT_EQ(logs, demo::loggedDays);
}

TEST_F(DemoStore, UnitFilesShowEveryStatusAndOptionNumbersWithinTheirLists) {
  HandOverState current = state();
  for (InventoryKind kind : {InventoryKind::players, InventoryKind::miscItems}) {
    InventoryFile file;
    file.openInventoryFile(current, kind);
    std::set<std::string> statuses;
    int removed = 0, shortDates = 0;
    // Records above these hold no units, so they would count wrongly as removed.
    int highest = kind == InventoryKind::players ? 45 : 28;
    for (int r = 1; r <= highest; ++r) {
      InventoryRecord unit = file.readInventoryRecord(r);
      if (isEmptyCell(unit)) {
        ++removed;
        continue;
      }
      statuses.insert(unit.text(InventoryFields::status));
      // MM-DD-YYYY has 10 characters, so any other length, a blank date included, is counted.
      shortDates += trimRight(unit.view(InventoryFields::purchaseDate)).size() == 10 ? 0 : 1;
      double location = unit.number(InventoryFields::purchaseLocation);
      EXPECT_TRUE(location >= 0 && location <= demo::purchaseLocationCount) << r;
      if (kind == InventoryKind::players) {
        double type = unit.number(InventoryFields::playerType);
        EXPECT_TRUE(type >= 1 && type <= demo::playerTypeCount) << r;
      }
      EXPECT_GE(unit.number(InventoryFields::depreciationMethod), 1);
      EXPECT_LE(unit.number(InventoryFields::depreciationMethod), 4);
    }
    for (const char* status : {"I", "O", "S", "D", "2", "3", "4"})
      EXPECT_TRUE(statuses.count(status)) << status;
    EXPECT_GE(removed, 1);  // a unit taken off the books
    // One misc. item's purchase date is written M-D-YYYY, which gives no days since purchase.
    EXPECT_EQ(shortDates, kind == InventoryKind::miscItems ? 1 : 0);
  }
}

}  // namespace
}  // namespace qdn
