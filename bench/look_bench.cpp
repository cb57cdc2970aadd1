// Every check of the store check over a full-scale store (4 x 9,999 customers, 14 days of 2,000
// invoices), against cat of every file of the store to /dev/null, the floor of reading them.
// Usage: look_bench [STORE] [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "look/checks.hpp"
#include "platform/directory.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

// Takes the regular files directly in the directory, without descending into subdirectories.
// Sorted because directory_iterator gives no particular order.
std::vector<std::string> filesOf(const std::string& data) {
  std::vector<std::string> files;
  for (const auto& entry : fs::directory_iterator(data))
    if (entry.is_regular_file()) files.push_back(entry.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

}  // namespace

int main(int argc, char** argv) {
  // The run count is the second argument, so it can be given only after a store directory. Text
  // that is no number reads as 0 and is raised to 1, so the medians have a value.
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  return inScratchDirectory("look_bench", [&](const fs::path& scratch) {
    std::string data = storeDirectory(argc, argv, scratch);
    look::Store store{data, data, platform::executableDirectory(), "",
                      "file:" + (scratch / "PRINTER.OUT").string(), "06-15-1990"};
    // Declared outside the timed lambda so that the last run's lines remain for the counts below.
    look::CheckLines lines;
    double checks = medianMilliseconds(runs, [&] { lines = look::runChecks(store); });
    std::vector<std::string> files = filesOf(data);
    // The lambda drops the time catMilliseconds returns; medianMilliseconds does the timing, as
    // for the checks.
    double floor = medianMilliseconds(runs, [&] { catMilliseconds(files); });
    std::uintmax_t bytes = 0;
    for (const std::string& file : files) bytes += fs::file_size(file);
    int faults = 0;
    for (const look::CheckLine& line : lines) faults += line.mark == look::Mark::fault ? 1 : 0;
    std::printf("%d runs, median: all checks %.1f ms, cat of the store's %zu files (%ju bytes) "
                "%.1f ms (ratio %.2f)\n",
                runs, checks, files.size(), bytes, floor, checks / floor);
    std::printf("%zu lines, %d FAULT\n", lines.size(), faults);
    // Both limits are strict. With a floor of 60 ms the second is the tighter, 300 ms; above 100
    // ms the first is.
    std::printf("goal: under 500 ms (%s), within 5 times cat (%s)\n",
                checks < 500 ? "met" : "missed", checks < 5 * floor ? "met" : "missed");
  });
}
