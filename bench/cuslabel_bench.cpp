// A mailing-label run over a full-scale store (4 x 9,999 customers) against reading the same
// eight customer files with cat: the default criteria, sorted by zip code, format 3, printed to
// a file, on the headless console with a user who presses Enter at once at every prompt. Each
// run selects afresh (new work file, new printer file); the medians of the runs are shown with
// their ratio. The store is written once by the demo writer unless a directory is given.
// Usage: cuslabel_bench [STORE-DIRECTORY [RUNS [SORT-ORDER]]] (sort order Z unless N or C)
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
#include "frame/sort_file.hpp"
#include "records/customer_pass.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

std::string sortOrder = "Z";  // entry 1 of the criteria for every run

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
    program.criteria[cuslabel::entry::sortOrder] = sortOrder;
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
      [&] { return sortOrder == "N" || cuslabel::sortLabelWorkFile(bench.context, bench.program); },
      [&] { cuslabel::printLabels(bench.context, bench.program); }));
}

// What the printing of the same run must read, and nothing else: each work-file record in
// order and its customer's address record, one read a label as the printing makes them. The
// part of the printing that reading each address at printing costs.
double addressReadsMilliseconds(const std::string& data, const fs::path& scratch) {
  BenchProgram bench(data, scratch);
  bench.start();
  cuslabel::selectLabelCustomers(bench.context, bench.program);
  if (sortOrder != "N" && !cuslabel::sortLabelWorkFile(bench.context, bench.program))
    throw std::runtime_error("the sort stopped");
  Clock::time_point start = Clock::now();
  bench.context.sortFile.setReadAhead(512);
  StoreFiles stores(sortOrder == "N" ? StoreFiles::Order::byNumber : StoreFiles::Order::sorted);
  std::size_t blanks = 0;
  for (int i = 1; i <= bench.program.selectedCount; ++i) {
    std::string_view record = bench.context.sortFile.view(i);
    CustomerRef ref = customerRefFrom(record.substr(16));
    blanks += stores.addressOf(bench.context.state, ref.store, ref.customer)
                  .isBlank(CustomerAddressRecord::lastName);
  }
  double milliseconds = millisecondsSince(start);
  if (blanks > 0) std::printf("(%zu blank addresses)\n", blanks);
  releaseSortFile(bench.context);
  return milliseconds;
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 7;
  if (argc > 3 && (std::string(argv[3]) == "N" || std::string(argv[3]) == "C")) sortOrder = argv[3];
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
    std::vector<double> reads;
    for (int r = 0; r < runs; ++r) reads.push_back(addressReadsMilliseconds(data, scratch));
    std::printf("the printing's reads alone (work file and one address a label), median: %.1f ms\n",
                median(reads));
    std::printf("goal: under 300 ms (%s) and within 6 times the floor (%s)\n",
                ours < 300 ? "met" : "missed", ours < 6 * cat ? "met" : "missed");
  });
}
