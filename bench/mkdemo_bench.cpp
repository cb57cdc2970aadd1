// The full demo store and the reading of its customers: times `mkdemo --scale full` (the
// executable beside this one), then reads every customer of the four full stores through
// CustomerFiles::readCustomer, one record pair at a time as the label and statistics passes do,
// with and without the read-ahead of a scan in number order. Beside them the I/O floor: `cat`
// of the same eight files to /dev/null, and one read() of each file in this process. The page
// cache is warmed first, so all of them read from memory. Five runs each; medians are shown.
// Usage: mkdemo_bench [DIR]   (DIR defaults to a fresh directory under /tmp, removed after)
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "frame/keys_file.hpp"
#include "records/customer_records.hpp"

namespace {

using namespace qdn;
namespace fs = std::filesystem;
using namespace qdn::bench;

constexpr int runs = 5;

void run(const std::string& command) { runOrExit("mkdemo_bench", command); }

// Every customer of the four stores; what is counted keeps the reads from being optimised away.
long readAllCustomers(const std::string& directory, bool inOrder) {
  HandOverState state;
  initHandOverState(state);
  state.dataDirectory = directory;
  KeysFile keys;
  keys.open(state);
  long customers = 0;
  CustomerFiles files;
  for (int store = 1; store <= 4; ++store) {
    files.openCustomerFiles(state, store);
    if (inOrder) files.readInOrder();
    int last = highestCustomerNumber(keys, store);  // read once, as the programs do at start
    for (int n = 1; n <= last; ++n) {
      Customer customer = files.readCustomer(n);
      if (!isEmptyCell(customer.address) &&
          customer.account.view(customer.account.memberFlag) != " ")
        ++customers;
    }
  }
  return customers;
}

long readWhole(const std::vector<std::string>& files) {
  std::vector<char> buffer(1 << 20);
  long total = 0;
  for (const std::string& path : files) {
    int fd = ::open(path.c_str(), O_RDONLY);
    if (fd < 0) std::exit(1);
    for (ssize_t got; (got = ::read(fd, buffer.data(), buffer.size())) > 0;) total += got;
    ::close(fd);
  }
  return total;
}

std::uintmax_t directorySize(const std::string& directory) {
  std::uintmax_t total = 0;
  for (const auto& entry : fs::directory_iterator(directory)) total += entry.file_size();
  return total;
}

}  // namespace

int main(int argc, char** argv) {
  bool ownDirectory = argc < 2;
  std::string directory = ownDirectory ? (fs::temp_directory_path() / "qdn-mkdemo-bench/").string()
                                       : std::string(argv[1]) + "/";
  std::string make = mkdemoFullCommand(argv[0], directory) + " --today 03-15-2024 > /dev/null";
  double making = medianMilliseconds(runs, [&] { run(make); });

  std::vector<std::string> files = customerFiles(directory);
  std::uintmax_t bytes = 0;
  for (const std::string& file : files) bytes += fs::file_size(file);
  std::string cat = catCommand(files);
  run(cat);  // warm the page cache

  long customers = 0;
  double plain = medianMilliseconds(runs, [&] { customers = readAllCustomers(directory, false); });
  double inOrder = medianMilliseconds(runs, [&] { customers = readAllCustomers(directory, true); });
  double catFloor = medianMilliseconds(runs, [&] { run(cat); });
  double readFloor = medianMilliseconds(runs, [&] { readWhole(files); });

  std::printf("mkdemo --scale full: %.1f ms (%.1f MB in the directory)\n", making,
              static_cast<double>(directorySize(directory)) / 1e6);
  std::printf("customer files: 8 files, %.1f MB, %ld customers (empty cells skipped)\n",
              static_cast<double>(bytes) / 1e6, customers);
  std::printf("%-38s %9s %14s %15s\n", "median of 5 runs", "ms", "ratio to cat", "ratio to read()");
  auto row = [&](const char* name, double ms) {
    std::printf("%-38s %9.2f %14.2f %15.2f\n", name, ms, ms / catFloor, ms / readFloor);
  };
  row("readCustomer, one pair at a time", plain);
  row("readCustomer after readInOrder", inOrder);
  row("cat of the 8 files > /dev/null", catFloor);
  row("read() of the 8 files, in process", readFloor);
  if (ownDirectory) fs::remove_all(directory);
  return 0;
}
