// A mailing-label run over a full-scale store (4 x 9,999 customers) against reading the same
// eight customer files with cat: the default criteria, sorted by zip code, format 3, printed to
// a file, on the headless console with a user who presses Enter at once at every prompt. Each
// run selects afresh (new work file, new printer file); the medians of the runs are shown with
// their ratio. The store is written once by the demo writer unless a directory is given.
// Usage: cuslabel_bench [STORE-DIRECTORY [RUNS]]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "cuslabel/label_criteria.hpp"
#include "cuslabel/label_printing.hpp"
#include "cuslabel/label_program.hpp"
#include "cuslabel/label_selection.hpp"
#include "frame/program_start.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

// The program on the headless platform, printing to a fresh file of the scratch directory.
struct BenchProgram {
  BenchProgram(const std::string& data, const fs::path& scratch)
      : headless(scratch / "PRINTER.OUT"),
        context(headless.on, storeState(data, scratch.string() + "/"),
                traitsOf(ProgramId::cuslabel)) {
    fs::remove(scratch / "SORT.HLD");
  }
  // Start-up, the default criteria, then sorted by zip code and format 3.
  void start() {
    startProgram(context);
    cuslabel::startLabelProgram(context, program);
    program.criteria[cuslabel::entry::sortOrder] = "Z";
    program.criteria[cuslabel::entry::format] = "3";
    program.page = 2;
    program.field = cuslabel::entry::format;
  }
  // The run's counts, once it has printed.
  PassRun result(PassRun run) const { return counted(run, program.selectedCount, headless); }

  BenchPlatform headless;
  ProgramContext context;
  cuslabel::LabelProgram program;
};

PassRun runLabels(const std::string& data, const fs::path& scratch) {
  BenchProgram bench(data, scratch);
  Clock::time_point start = Clock::now();
  bench.start();
  if (cuslabel::printCustomerLabels(bench.context, bench.program) != cuslabel::FormPage::second)
    throw std::runtime_error("the run did not come back to page 2");
  return bench.result({millisecondsSince(start)});
}

// The same run through its three steps, each timed.
PassRun runPhases(const std::string& data, const fs::path& scratch) {
  BenchProgram bench(data, scratch);
  Clock::time_point start = Clock::now();
  bench.start();
  return bench.result(timeSteps(
      start, [&] { cuslabel::selectLabelCustomers(bench.context, bench.program); },
      [&] { return cuslabel::sortLabelWorkFile(bench.context, bench.program); },
      [&] { cuslabel::printLabels(bench.context, bench.program); }));
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  return inScratchDirectory("cuslabel_bench", [&](const fs::path& scratch) {
    std::string data = storeDirectory(argc, argv, scratch);
    std::vector<double> labels, floor;
    PassRun last;
    for (int r = 0; r < runs; ++r) {
      last = runLabels(data, scratch);
      labels.push_back(last.milliseconds);
      floor.push_back(catMilliseconds(customerFiles(data)));
    }
    double ours = median(labels), cat = median(floor);
    std::printf("%d runs, median: labels %.1f ms, cat of the customer files %.1f ms, ratio %.1f\n",
                runs, ours, cat, ours / cat);
    std::printf("selected %d customers, printed %ju bytes, %d looks at the keyboard\n",
                last.selected, last.printedBytes, last.keyLooks);
    PassRun phases = runPhases(data, scratch);
    std::printf("one run step by step: selection %.1f ms, sort %.1f ms, printing %.1f ms\n",
                phases.selecting, phases.sorting, phases.printing);
    std::printf("goal: under 300 ms (%s) and within 20 times the floor (%s)\n",
                ours < 300 ? "met" : "missed", ours < 20 * cat ? "met" : "missed");
  });
}
