// The reading of a new day's invoices for the franchise log, over today's day of the full demo
// store (2,000 invoices, four of them to mark BAD): computeDayFigures on the headless console,
// in network mode, the day's file copied fresh before each run (not timed), so every run marks
// the same four. In the same process, after each run, the floor: cat of the day's file to
// /dev/null through std::system, and a read() loop over the file in this process.
// Usage: franlog_bench [RUNS]
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "franlog/day_figures.hpp"
#include "frame/numbers.hpp"
#include "records/invoice_record.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

constexpr const char* today = "06-15-1990";
constexpr const char* dayFile = "06-15-90.INV";

// A station of the store in network mode; the user types nothing while the day is read.
struct BenchStation {
  BenchStation(const std::string& data, const fs::path& scratch)
      : headless(scratch / "PRINTER.OUT"),
        context(headless.on, stateOf(data), traitsOf(ProgramId::franlog)) {}
  static HandOverState stateOf(const std::string& data) {
    HandOverState state = storeState(data);
    state.networkMode() = "NETBIOS";
    state.soundSetting = "OFF";
    return state;
  }

  BenchPlatform headless;
  ProgramContext context;
};

struct DayRun {
  double milliseconds = 0;
  franlog::DayFigures figures{};
  int keyLooks = 0;
};

DayRun readDay(const std::string& data, const fs::path& pristine, const fs::path& scratch) {
  fs::copy_file(pristine, data + dayFile, fs::copy_options::overwrite_existing);
  BenchStation station(data, scratch);
  Clock::time_point start = Clock::now();
  franlog::DayFigures figures = franlog::computeDayFigures(station.context, today);
  return {millisecondsSince(start), figures, station.headless.keyboard.looks};
}

// The whole file read through a buffer of 64 kB, as fast as this process can take its bytes.
double readLoopMilliseconds(const std::string& path) {
  Clock::time_point start = Clock::now();
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  std::array<char, 65536> buffer{};
  while (::read(fd, buffer.data(), buffer.size()) > 0) {
  }
  ::close(fd);
  return millisecondsSince(start);
}

// The BAD count of the day's header as the run left it.
int badCountOf(const std::string& path) {
  std::string bytes(static_cast<std::size_t>(InvoiceLayout::length), ' ');
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot open " + path);
  ssize_t got = ::read(fd, bytes.data(), bytes.size());
  ::close(fd);
  if (got != static_cast<ssize_t>(bytes.size())) throw std::runtime_error("short " + path);
  InvoiceFileHeader header(bytes);
  return static_cast<int>(header.number(header.badInvoiceCount));
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;
  return inScratchDirectory("franlog_bench", [&](const fs::path& scratch) {
    std::printf("writing a full store into %s ...\n", scratch.c_str());
    std::string data = writeStore(scratch / "full", demo::DemoScale::full);
    fs::path pristine = scratch / "pristine.INV";
    fs::copy_file(data + dayFile, pristine);
    std::vector<double> ours, cat, reads;
    DayRun last;
    for (int r = 0; r < runs; ++r) {
      last = readDay(data, pristine, scratch);
      ours.push_back(last.milliseconds);
      cat.push_back(catMilliseconds({data + dayFile}));
      reads.push_back(readLoopMilliseconds(data + dayFile));
    }
    double day = median(ours), floor = median(cat), loop = median(reads);
    std::printf(
        "%d runs, median: day's figures %.2f ms, cat of the day's file %.2f ms (ratio %.2f), "
        "read() loop %.3f ms\n",
        runs, day, floor, day / floor, loop);
    std::printf("%ju bytes, %s transactions, %d marked BAD in all, %d looks at the keyboard\n",
                static_cast<std::uintmax_t>(fs::file_size(data + dayFile)),
                numberText(last.figures[31]).c_str(), badCountOf(data + dayFile), last.keyLooks);
    std::printf("goal: under 10 ms (%s), within 3 times cat (%s)\n", day < 10 ? "met" : "missed",
                day < 3 * floor ? "met" : "missed");
  });
}
