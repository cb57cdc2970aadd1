// A statistics run over a full-scale store (4 x 9,999 customers) against reading the same eight
// customer files with cat: store A and the default criteria (the pass, the sort of the ranking
// keys, all five reports), printed to a file, on the headless console with a user who presses
// Enter at once at every prompt. Each run selects afresh (new work file, new printer file); the
// medians of the runs are shown with their ratio. The store is written once by the demo writer
// unless a directory is given.
// Usage: cusstats_bench [STORE-DIRECTORY [RUNS]]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "cusstats/stats_criteria.hpp"
#include "cusstats/stats_program.hpp"
#include "cusstats/stats_reports.hpp"
#include "cusstats/stats_run.hpp"
#include "cusstats/stats_selection.hpp"
#include "frame/configuration.hpp"
#include "frame/program_start.hpp"
#include "frame/sort_file.hpp"
#include "platform/clock.hpp"
#include "platform/headless_console.hpp"
#include "platform/printer.hpp"
#include "platform/processes.hpp"
#include "platform/sound.hpp"
#include "tools/demo/demo_store.hpp"

namespace {

using namespace qdn;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A user who never types ahead and answers every prompt with Enter.
class EnterKeyboard : public platform::Keyboard {
 public:
  int looks = 0;

 protected:
  std::optional<platform::Key> pollTyped() override {
    ++looks;
    return std::nullopt;
  }
  platform::Key waitTyped() override { return platform::Key::typed(platform::keys::enter); }
  void discardTyped() override {}
};

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string storeDirectory(int argc, char** argv, const fs::path& scratch) {
  if (argc > 1) return fs::absolute(argv[1]).string() + "/";
  demo::DemoOptions options{(scratch / "store").string(), demo::DemoScale::full, 1, "06-15-1990"};
  std::printf("writing a full store into %s ...\n", options.directory.c_str());
  demo::writeDemoStore(options);
  return options.directory + "/";
}

struct StatsRun {
  double milliseconds = 0;
  int selected = 0;
  std::uintmax_t printedBytes = 0;
  int keyLooks = 0;
  double selecting = 0, sorting = 0, printing = 0;  // the phases, when timed one by one
};

// The program on the headless platform, printing to a fresh file of the scratch directory.
struct BenchProgram {
  BenchProgram(const std::string& data, const fs::path& scratch)
      : printerFile(scratch / "PRINTER.OUT"),
        printer((fs::remove(printerFile), platform::makeFilePrinter(printerFile.string()))),
        context(on, stateOf(data, scratch), traitsOf(ProgramId::cusstats)) {
    fs::remove(scratch / "SORT.HLD");
  }
  static HandOverState stateOf(const std::string& data, const fs::path& scratch) {
    HandOverState state;
    initHandOverState(state);
    state.dataDirectory = state.programDirectory = data;
    state.sortDirectory = scratch.string() + "/";
    loadConfiguration(state);
    return state;
  }
  // Start-up and the default criteria, page 2 seen.
  void start() {
    startProgram(context);
    cusstats::startStatsProgram(context, program);
    program.reportOptionsSeen = true;
  }
  StatsRun result(double milliseconds) const {
    return {milliseconds, program.selectedCount, fs::file_size(printerFile), keyboard.looks};
  }

  fs::path printerFile;
  platform::HeadlessConsole console;
  EnterKeyboard keyboard;
  platform::VirtualClock clock{{1990, 6, 15, 10, 0, 0}};
  std::unique_ptr<platform::Printer> printer;
  platform::RecordedProcesses processes;
  platform::RecordedSound sound;
  platform::Platform on{console, keyboard, clock, *printer, processes, sound};
  ProgramContext context;
  cusstats::StatsProgram program;
};

StatsRun runStatistics(const std::string& data, const fs::path& scratch) {
  BenchProgram bench(data, scratch);
  Clock::time_point start = Clock::now();
  bench.start();
  cusstats::printCustomerStatistics(bench.context, bench.program);
  StatsRun run = bench.result(millisecondsSince(start));
  if (run.printedBytes == 0) throw std::runtime_error("the run printed nothing");
  return run;
}

// The same run through its three steps, each timed.
StatsRun runPhases(const std::string& data, const fs::path& scratch) {
  BenchProgram bench(data, scratch);
  Clock::time_point start = Clock::now();
  bench.start();
  qdn::SortFileRun claim(bench.context);
  cusstats::selectStatisticsCustomers(bench.context, bench.program);
  double selecting = millisecondsSince(start);
  if (!cusstats::sortStatisticsWorkFile(bench.context, bench.program))
    throw std::runtime_error("the sort stopped");
  double sorting = millisecondsSince(start) - selecting;
  cusstats::printStatisticsReport(bench.context, bench.program);
  StatsRun run = bench.result(millisecondsSince(start));
  run.selecting = selecting;
  run.sorting = sorting;
  run.printing = run.milliseconds - selecting - sorting;
  return run;
}

double catFloor(const std::string& data) {
  std::string command = "cat";
  for (const char* kind : {"CUSTA-", "CUSTB-"})
    for (int store = 1; store <= 4; ++store)
      command += " '" + data + kind + std::to_string(store) + ".FIL'";
  command += " > /dev/null";
  Clock::time_point start = Clock::now();
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cat failed");
  return millisecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path scratch = fs::temp_directory_path() / ("cusstats-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 9;
  try {
    std::string data = storeDirectory(argc, argv, scratch);
    std::vector<double> statistics, floor;
    StatsRun last;
    for (int r = 0; r < runs; ++r) {
      last = runStatistics(data, scratch);
      statistics.push_back(last.milliseconds);
      floor.push_back(catFloor(data));
    }
    double ours = median(statistics), cat = median(floor);
    std::printf(
        "%d runs, median: statistics %.1f ms, cat of the customer files %.1f ms, ratio %.1f\n",
        runs, ours, cat, ours / cat);
    std::printf("selected %d customers, printed %ju bytes, %d looks at the keyboard\n",
                last.selected, last.printedBytes, last.keyLooks);
    StatsRun phases = runPhases(data, scratch);
    std::printf("one run step by step: pass %.1f ms, sort %.1f ms, reports %.1f ms\n",
                phases.selecting, phases.sorting, phases.printing);
    std::printf("goal: within 8 times the floor (%s)\n", ours < 8 * cat ? "met" : "missed");
  } catch (const std::exception& error) {
    std::fprintf(stderr, "cusstats_bench: %s\n", error.what());
    fs::remove_all(scratch);
    return 1;
  }
  fs::remove_all(scratch);
  return 0;
}
