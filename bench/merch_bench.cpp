// The item editor's cell search and its saves by several stations. Medians of 11 runs, each
// against a floor measured in the same run:
// - the worst search: an 18,000-cell MERCH.FIL with items in records 1 to 17,990, hint 1 and
//   station 4 (offered 17997); and the full demo store's file with a station whose ordinal lies
//   beyond its empty cells, so the whole file is read. Floor: cat of the same file.
// - four stations in network mode adding 120 items each to a copy of the full demo store, from
//   a common start to the last one's end. Floor: one process making the same 480 record and
//   counter writes, with the reopens, but no search, no lock and no journal; and the same with
//   both files fsynced after each save, what durability alone costs on the disk used.
// - a worker's peak resident size on the 18,000-cell file against the demo file.
// Usage: merch_bench   (works in a fresh directory under $TMPDIR or /tmp, removed after: set
// TMPDIR=/dev/shm for a tmpfs)
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "item_store.hpp"
#include "merch/item_cells.hpp"
#include "merch_worker.hpp"

namespace {

namespace fs = std::filesystem;
using namespace qdn;
using namespace qdn::bench;

constexpr int runs = 11;

void run(const std::string& command) { runOrExit("merch_bench", command); }

int searchOnce(const std::string& directory, int station) {
  testing::StationFiles files(directory);
  return merch::findEmptyCell(files.files(), station).value_or(0);
}

void reportSearch(const char* name, const std::string& directory, int station) {
  const std::string file = directory + "MERCH.FIL";
  int found = 0;
  const double search = medianMilliseconds(runs, [&] { found = searchOnce(directory, station); });
  const double cat = medianMilliseconds(runs, [&] { run(catCommand({file})); });
  std::printf("%-34s %8.2f ms  cat %6.2f ms  ratio %5.2f  (offered %d)\n", name, search, cat,
              search / cat, found);
}

// The demo store's counters with the hint at 1.
void hintToOne(const std::string& directory) {
  testing::StationFiles files(directory);
  MerchandiseCounters counters = files.counters();
  counters.firstEmptyHint = 1;
  writeMerchandiseCounters(files.keys, files.state, counters);
}

// A worker's peak resident size in kB: one search in a child process of its own.
long peakResidentKb(const std::string& directory, int station) {
  pid_t child = ::fork();
  if (child == 0) {
    searchOnce(directory, station);
    ::_exit(0);
  }
  int status = 0;
  rusage usage{};
  ::wait4(child, &status, 0, &usage);
  return usage.ru_maxrss;
}

// A fresh copy of the demo store, on the disk before any timing starts: otherwise the first
// fsync of a run writes out the whole copy (some 56 MB) that the page cache still holds.
void freshCopy(const std::string& demo, const std::string& directory) {
  fs::remove_all(directory);
  fs::copy(demo, directory);
  ::sync();
}

struct FourStations {
  double milliseconds = 0;
  int retries = 0;
};

// Stations 1 .. stations each adding count items to a fresh copy of the demo store.
FourStations addingStations(const std::string& demo, const std::string& directory, int stations,
                            int count) {
  freshCopy(demo, directory);
  const std::string start = "START";
  std::vector<pid_t> workers;
  for (int station = 1; station <= stations; ++station) {
    pid_t child = ::fork();
    if (child == 0) ::_exit(testing::addItems(directory, station, count, start));
    workers.push_back(child);
  }
  usleep(50000);  // every worker has its files open and waits
  auto begin = Clock::now();
  {
    std::FILE* go = std::fopen((directory + start).c_str(), "w");
    std::fclose(go);
  }
  for (pid_t worker : workers) {
    int status = 0;
    ::waitpid(worker, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "merch_bench: a worker failed\n");
      std::exit(1);
    }
  }
  FourStations result;
  result.milliseconds = millisecondsSince(begin);
  for (int station = 1; station <= stations; ++station)
    result.retries += testing::readWorkerResult(directory, station).retries;
  return result;
}

// The same 480 saves in one process: record and counters written with the reopens, nothing
// searched, nothing locked; with synced, both files fsynced after each save.
void plainWrites(const std::string& directory, int count, bool synced = false) {
  testing::StationFiles files(directory, false);
  MerchandiseCounters counters = files.counters();
  for (int i = 1; i <= count; ++i) {
    const int r = counters.highestRecord + 1;
    counters.highestRecord = r;
    writeMerchandiseCounters(files.keys, files.state, counters);
    files.items.writeMerchandise(r, testing::testItem("PLAIN-" + std::to_string(i)));
    if (synced) {
      files.keys.file().sync();
      files.items.file().sync();
    }
  }
}

}  // namespace

int main(int, char** argv) {
  const fs::path root =
      fs::temp_directory_path() / ("qdn-merch-bench-" + std::to_string(::getpid()));
  fs::create_directories(root);
  const std::string big = (root / "big").string() + "/";
  const std::string demo = (root / "demo").string() + "/";
  fs::create_directories(big);

  const HandOverState bigState = testing::stationOn(big);
  testing::writeItemFile(bigState, std::string(17990, 'I') + std::string(10, '.'));
  testing::writeCounters(bigState, {18000, 17990, 0, 1});
  run(mkdemoFullCommand(argv[0], demo) + " > /dev/null");
  hintToOne(demo);
  testing::StationFiles demoFiles(demo);
  const MerchandiseCounters demoCounters = demoFiles.counters();
  const int beyond = demoFiles.items.file().recordCount() + 1;

  std::printf("medians of %d runs in %s\n", runs, root.c_str());
  reportSearch("18,000 cells, station 4", big, 4);
  reportSearch(("demo file, " + std::to_string(demoFiles.items.file().recordCount()) +
                " cells, station " + std::to_string(beyond))
                   .c_str(),
               demo, beyond);

  const std::string copy = (root / "copy").string() + "/";
  // The time from the release to the last worker's end, median of the runs.
  auto medianRun = [&](int stations, int count, std::vector<int>& retries) {
    std::vector<double> times;
    for (int k = 0; k < runs; ++k) {
      const FourStations result = addingStations(demo, copy, stations, count);
      times.push_back(result.milliseconds);
      retries.push_back(result.retries);
    }
    std::sort(retries.begin(), retries.end());
    return median(times);
  };
  std::vector<int> retries;
  const double stations = medianRun(4, 120, retries);
  std::vector<int> aloneRetries;
  const double alone = medianRun(1, 480, aloneRetries);
  const double floor = medianMilliseconds(
      runs, [&] { plainWrites(copy, 480); }, [&] { freshCopy(demo, copy); });
  std::printf(
      "four stations, 4 x 120 adds        %8.2f ms  %7.0f adds/s  cellInUse retries "
      "median %d (%d..%d)\n",
      stations, 480 / (stations / 1000), retries[runs / 2], retries.front(), retries.back());
  std::printf("station 1 alone, 480 adds           %8.2f ms  ratio %5.2f\n", alone, alone / floor);
  std::printf("one process, 480 plain saves       %8.2f ms  ratio %5.2f\n", floor,
              stations / floor);
  const double syncedFloor = medianMilliseconds(
      runs, [&] { plainWrites(copy, 480, true); }, [&] { freshCopy(demo, copy); });
  std::printf("the same, each save fsynced        %8.2f ms  ratio %5.2f\n", syncedFloor,
              stations / syncedFloor);

  const long bigKb = peakResidentKb(big, 4);
  const long demoKb = peakResidentKb(demo, beyond);
  std::printf("peak resident: 18,000 cells %ld kB, demo file %ld kB, difference %ld kB\n", bigKb,
              demoKb, bigKb - demoKb);
  std::printf("(demo counters %d %d %d %d)\n", demoCounters.capacity, demoCounters.highestRecord,
              demoCounters.emptyCellCount, demoCounters.firstEmptyHint);
  fs::remove_all(root);
  return 0;
}
