// A statistics run over a full-scale store (4 x 9,999 customers) against reading the same eight
// customer files with cat: store A and the default criteria (the pass, the sort of the ranking
// keys, all five reports), printed to a file, on the headless console with a user who presses
// Enter at once at every prompt. Each run selects afresh (new work file, new printer file); the
// medians of the runs are shown with their ratio. The store is written once by the demo writer
// unless a directory is given.
// Usage: cusstats_bench [STORE-DIRECTORY [RUNS]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "cusstats/stats_criteria.hpp"
#include "cusstats/stats_program.hpp"
#include "cusstats/stats_reports.hpp"
#include "cusstats/stats_run.hpp"
#include "cusstats/stats_selection.hpp"
#include "frame/program_start.hpp"
#include "frame/sort_file.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

// The program on the headless platform, printing to a fresh file of the scratch directory.
struct BenchProgram {
  BenchProgram(const std::string& data, const fs::path& scratch)
      : headless(scratch / "PRINTER.OUT"),
        context(headless.on, storeState(data, scratch.string() + "/"),
                traitsOf(ProgramId::cusstats)) {
    fs::remove(scratch / "SORT.HLD");
  }
  // Start-up and the default criteria, page 2 seen.
  void start() {
    startProgram(context);
    cusstats::startStatsProgram(context, program);
    program.reportOptionsSeen = true;
  }
  // The run's counts, once it has printed.
  PassRun result(PassRun run) const { return counted(run, program.selectedCount, headless); }

  BenchPlatform headless;
  ProgramContext context;
  cusstats::StatsProgram program;
};

PassRun runStatistics(const std::string& data, const fs::path& scratch) {
  BenchProgram bench(data, scratch);
  Clock::time_point start = Clock::now();
  bench.start();
  cusstats::printCustomerStatistics(bench.context, bench.program);
  PassRun run = bench.result({millisecondsSince(start)});
  if (run.printedBytes == 0) throw std::runtime_error("the run printed nothing");
  return run;
}

// The same run through its three steps, each timed.
PassRun runPhases(const std::string& data, const fs::path& scratch) {
  BenchProgram bench(data, scratch);
  Clock::time_point start = Clock::now();
  bench.start();
  qdn::SortFileRun claim(bench.context);
  return bench.result(timeSteps(
      start, [&] { cusstats::selectStatisticsCustomers(bench.context, bench.program); },
      [&] { return cusstats::sortStatisticsWorkFile(bench.context, bench.program); },
      [&] { cusstats::printStatisticsReport(bench.context, bench.program); }));
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  return inScratchDirectory("cusstats_bench", [&](const fs::path& scratch) {
    std::string data = storeDirectory(argc, argv, scratch);
    std::vector<double> statistics, floor;
    PassRun last;
    for (int r = 0; r < runs; ++r) {
      last = runStatistics(data, scratch);
      statistics.push_back(last.milliseconds);
      floor.push_back(catMilliseconds(customerFiles(data)));
    }
    double ours = median(statistics), cat = median(floor);
    std::printf(
        "%d runs, median: statistics %.1f ms, cat of the customer files %.1f ms, ratio %.1f\n",
        runs, ours, cat, ours / cat);
    std::printf("selected %d customers, printed %ju bytes, %d looks at the keyboard\n",
                last.selected, last.printedBytes, last.keyLooks);
    PassRun phases = runPhases(data, scratch);
    std::printf("one run step by step: pass %.1f ms, sort %.1f ms, reports %.1f ms\n",
                phases.selecting, phases.sorting, phases.printing);
    std::printf("goal: within 8 times the floor (%s)\n", ours < 8 * cat ? "met" : "missed");
  });
}
