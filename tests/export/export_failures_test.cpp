// Bad data and files that cannot be written: a damaged value goes out as its text and is
// counted, the run still succeeds; a sheet that cannot be finished leaves nothing under the
// name asked for, and a file already there stays as it was.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "export/export_fixture.hpp"

namespace qdn::exporting::testing {
namespace {

namespace fs = std::filesystem;

// A path that does not open reads as an empty string, not as an error. Binary mode hands over the
// bytes as they lie in the file, so that the "\r\n" row ends searched for below are really the
// sheet's own.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Looks at the names in this one directory only, not below it. The unfinished copies of a sheet
// are known by ".part-" anywhere in the name, so a change of that mark must be made here too, or
// the checks would pass without looking for anything.
bool holdsPartialFiles(const fs::path& directory) {
  for (const auto& entry : fs::directory_iterator(directory))
    if (entry.path().filename().string().find(".part-") != std::string::npos) return true;
  return false;
}

// status is the tool's exit code, or -1 when it did not exit by itself, as when a signal ended it.
struct Command {
  int status;
  std::string output;
};

// qdn-export itself, standard error joined to the output.
Command runTool(const std::string& arguments) {
  // The shell splits this line, so arguments come as one string and a path holding blanks would
  // fall apart. popen reads standard output only; without 2>&1 the messages the tests look for
  // would not be in the output.
  std::string command = std::string(QDN_BINARY_DIR) + "/bin/qdn-export " + arguments + " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  // pclose waits for the tool to end and gives a wait status, not the exit code, hence the macros
  // below. The pipe has been read to its end by then, so the tool cannot be stuck on a full pipe.
  int status = pclose(pipe);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, output};
}

// The settings file lies beside the sheets, not in the store. The unnamed stream closes at the end
// of its statement, so the line is on disk before chmod and before any tool starts.
std::string settingsFor(const DemoExport& demo) {
  std::string path = demo.out.file("qdn.conf");
  std::ofstream(path) << "data_directory = " << demo.data.prefix() << "\n";
  chmod(path.c_str(), 0600);
  return path;
}

// Store 0 is passed where the run must go beyond one store: the part-way failure below relies on
// it to reach store 2. The output is left for the caller or DemoExport::run to set.
ExportRequest customersOfStore(int store) {
  ExportRequest request;
  request.kind = ExportKind::customers;
  request.store = store;
  return request;
}

TEST(ExportBadData, DamagedValuesGoOutAsTheirTextAndAreCounted) {
  DemoExport demo;
  // The count before the changes is the baseline, so the test holds whatever damage the demo store
  // brings along itself.
  long long before = demo.run(customersOfStore(1), "before.csv").tally.damage.values;
  CustomerAddressRecord address = demo.address(1, 7);
  CustomerAccountRecord account = demo.account(1, 7);
  // The name is sound text and adds nothing to the count; it only makes the row easy to find. The
  // other three changes are the damage: a date, an amount and another date, hence before + 3.
  address.setText(address.lastName, "DAMAGED");
  address.setText(address.birthDate1, "02-29-1900");  // 1900 was no leap year
  account.setText(account.lateFeesDue, "12AB");
  account.setText(account.expiryDate, "13-45-2020");
  demo.write(1, 7, address);
  demo.write(1, 7, account);

  ExportResult result = demo.run(customersOfStore(1), "after.csv");
  EXPECT_EQ(result.tally.damage.values, before + 3);
  std::string csv = readAll(result.path);
  // The leading "\r\n" ties the match to the start of a row, so that "1,7," cannot be found inside
  // a longer number or further along a line.
  std::size_t row = csv.find("\r\n1,7,DAMAGED,");
  ASSERT_NE(row, std::string::npos);
  // Cuts the row out without its line ends: with the match at 100 and the next "\r\n" at 180, the
  // line is the 180 - 100 - 2 = 78 bytes from 102 on.
  std::string line = csv.substr(row + 2, csv.find("\r\n", row + 2) - row - 2);
  for (const char* text : {",02-29-1900,", ",12AB,", ",13-45-2020,"})
    EXPECT_NE(line.find(text), std::string::npos) << text << " in " << line;

  Command tool = runTool("customers --store 1 --settings " + settingsFor(demo) + " -o " +
                         demo.out.file("tool.csv"));
  EXPECT_EQ(tool.status, 0) << tool.output;
  EXPECT_NE(tool.output.find(std::to_string(before + 3) + " values did not read"),
            std::string::npos)
      << tool.output;
  EXPECT_EQ(readAll(demo.out.file("tool.csv")), csv);
}

TEST(ExportBadData, AStoreWithoutDamageSaysNothingAndExitsZero) {
  DemoExport demo;
  // Standard error is joined in, so an empty output below means no message on either stream.
  Command tool =
      runTool("titles --settings " + settingsFor(demo) + " -o " + demo.out.file("titles.xlsx"));
  EXPECT_EQ(tool.status, 0);
  EXPECT_EQ(tool.output, "");
  EXPECT_TRUE(fs::file_size(demo.out.file("titles.xlsx")) > 0);
}

TEST(ExportUnwritable, AMissingDirectoryIsAClearMessageAndExitOne) {
  DemoExport demo;
  // The same path DemoExport::run makes from the relative name, so the call and the tool are tried
  // on one target.
  std::string target = demo.out.file("no/such/dir/customers.csv");
  EXPECT_THROW(demo.run(customersOfStore(1), "no/such/dir/customers.csv"), ExportError);
  Command tool = runTool("customers --settings " + settingsFor(demo) + " -o " + target);
  EXPECT_EQ(tool.status, 1);
  EXPECT_NE(tool.output.find("cannot write " + target), std::string::npos) << tool.output;
  EXPECT_FALSE(fs::exists(target));
}

// The target's name is taken by a directory: the finished sheet cannot go there, and its
// temporary copy goes too.
TEST(ExportUnwritable, ASheetThatCannotBePutInPlaceLeavesNothingBehind) {
  DemoExport demo;
  fs::create_directory(demo.out.file("taken.xlsx"));
  ExportRequest request = customersOfStore(0);
  request.format = SheetFormat::xlsx;
  EXPECT_THROW(demo.run(request, "taken.xlsx"), ExportError);
  EXPECT_TRUE(fs::is_directory(demo.out.file("taken.xlsx")));
  EXPECT_FALSE(holdsPartialFiles(demo.out.path()));
}

// A run that fails part-way (store 2's address file is no regular file) leaves the file of
// that name as it was, and no temporary file beside it.
TEST(ExportUnwritable, ARunFailingPartWayKeepsTheOldFileWhole) {
  DemoExport demo;
  std::string store2 = customerFileName(demo.state, CustomerFileKind::address, 2);
  // mkfifo fails on a name that exists, so the regular file has to go first.
  fs::remove(store2);
  ASSERT_EQ(mkfifo(store2.c_str(), 0600), 0);
  std::ofstream(demo.out.file("customers.csv")) << "the old sheet";
  // Both formats run against the same old sheet, so the second round also depends on the first
  // having left it alone.
  for (SheetFormat format : {SheetFormat::csv, SheetFormat::xlsx}) {
    ExportRequest request = customersOfStore(0);
    request.format = format;
    EXPECT_ANY_THROW(demo.run(request, "customers.csv"));
    EXPECT_EQ(readAll(demo.out.file("customers.csv")), "the old sheet");
    EXPECT_FALSE(holdsPartialFiles(demo.out.path()));
  }
}

TEST(ExportPlacement, KeepingExistingFilesNumbersTheNextOne) {
  DemoExport demo;
  ExportRequest request = customersOfStore(3);
  // runExport is called directly because DemoExport::run passes no placement, so the output path
  // must be set here. The number goes before the extension and starts at 2 for the second file.
  request.output = demo.out.file("customers-2027-01-04.csv");
  ExportResult first = runExport(demo.state, request, Placement::keepExisting);
  ExportResult second = runExport(demo.state, request, Placement::keepExisting);
  ExportResult third = runExport(demo.state, request, Placement::keepExisting);
  EXPECT_EQ(first.path, demo.out.file("customers-2027-01-04.csv"));
  EXPECT_EQ(second.path, demo.out.file("customers-2027-01-04-2.csv"));
  EXPECT_EQ(third.path, demo.out.file("customers-2027-01-04-3.csv"));
  EXPECT_EQ(readAll(first.path), readAll(third.path));
  EXPECT_FALSE(holdsPartialFiles(demo.out.path()));
}

}  // namespace
}  // namespace qdn::exporting::testing
