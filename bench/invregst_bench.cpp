// The invoice register over a day of the full demo store (some 2,000 invoices, a few to mark):
// the default criteria printed to a file on the headless console, the day's file copied fresh
// before each run (not timed), against cat of the day's file, the four address files and the
// five item files. Then the screen view of the same day, Enter at every prompt, timed per
// invoice shown; and the peak resident memory a run adds, on the full day and on a demo day.
// The same register over the day as a run left it (its BAD invoices marked already) shows the
// reading and the printing without the marks' durable writes.
// Usage: invregst_bench [RUNS]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.hpp"
#include "frame/control_flow.hpp"
#include "frame/program_start.hpp"
#include "invregst/criteria_form.hpp"
#include "invregst/invoice_view.hpp"
#include "invregst/register_printing.hpp"

namespace {

using namespace qdn;
using namespace qdn::bench;
namespace fs = std::filesystem;

constexpr const char* dayFile = "06-15-90.INV";

// The user of the register types nothing while it prints; the screen view is told how many
// prompts to answer with Enter before Esc.
struct BenchProgram {
  BenchProgram(const std::string& data, const fs::path& scratch)
      : headless(scratch / "PRINTER.OUT"),
        context(headless.on, stateOf(data, scratch), traitsOf(ProgramId::invregst)) {
    context.report.skipReadyWait = 1;
  }
  static HandOverState stateOf(const std::string& data, const fs::path& scratch) {
    HandOverState state = storeState(data, scratch.string() + "/");
    state.soundSetting = "OFF";
    return state;
  }
  void start() {
    startProgram(context);
    invregst::setFormDefaults(context, program);
  }

  BenchPlatform headless;
  ProgramContext context;
  invregst::RegisterProgram program;
};

struct Store {
  std::string data;
  fs::path pristine;  // the day's file as mkdemo wrote it
  // On the disk before the timing starts: the BAD marks are journalled updates, and the first
  // fsync of a run would otherwise write out the whole copy the page cache still holds.
  void freshDay() const {
    fs::copy_file(pristine, data + dayFile, fs::copy_options::overwrite_existing);
    ::sync();
  }
};

// A store of the bench day, and beside it its day's file as written.
Store writeDayStore(const fs::path& scratch, demo::DemoScale scale, const char* name) {
  Store store{writeStore(scratch / name, scale), scratch / (std::string(name) + ".INV")};
  fs::copy_file(store.data + dayFile, store.pristine);
  return store;
}

struct PrintRun {
  double milliseconds = 0;
  int invoices = 0;
  std::uintmax_t printedBytes = 0;
  long addedKilobytes = 0;
};

// With fresh, the day as mkdemo wrote it (the run marks four invoices BAD, each a journalled
// update made durable on the disk); without, as the last run left it (nothing to mark).
PrintRun printDay(const Store& store, const fs::path& scratch, bool fresh = true) {
  if (fresh) store.freshDay();
  BenchProgram bench(store.data, scratch);
  resetPeak();
  long before = statusKilobytes("VmRSS");
  Clock::time_point start = Clock::now();
  bench.start();
  invregst::printRegister(bench.context, bench.program);
  double milliseconds = millisecondsSince(start);
  long added = statusKilobytes("VmHWM") - before;
  return {milliseconds, bench.program.invoiceCount, fs::file_size(bench.headless.printerFile),
          added};
}

// Every invoice of the day on the screen, Enter taking the next; the time per invoice shown.
double viewDay(const Store& store, const fs::path& scratch, int& shown) {
  store.freshDay();
  BenchProgram bench(store.data, scratch);
  bench.start();
  const long count = bench.program.invoiceCount;
  bench.headless.keyboard.answerPrompts(count - 1);
  Clock::time_point start = Clock::now();
  invregst::viewInvoices(bench.context, bench.program);
  shown = static_cast<int>(count);
  return millisecondsSince(start) / static_cast<double>(count);
}

double catFloor(const std::string& data) {
  std::vector<std::string> files{data + dayFile};
  for (int store = 1; store <= 4; ++store)
    files.push_back(data + "CUSTA-" + std::to_string(store) + ".FIL");
  for (const char* file : {"MOVIES.FIL", "TITLES.FIL", "PLAYERS.FIL", "MISC.FIL", "MERCH.FIL"})
    files.push_back(data + file);
  return catMilliseconds(files);
}

}  // namespace

int main(int argc, char** argv) {
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  return inScratchDirectory("invregst_bench", [&](const fs::path& scratch) {
    std::printf("writing a full store and a demo store into %s ...\n", scratch.c_str());
    Store full = writeDayStore(scratch, demo::DemoScale::full, "full");
    Store small = writeDayStore(scratch, demo::DemoScale::demo, "demo");
    std::vector<double> register_, floor;
    PrintRun last;
    for (int r = 0; r < runs; ++r) {
      last = printDay(full, scratch);
      register_.push_back(last.milliseconds);
      floor.push_back(catFloor(full.data));
    }
    double ours = median(register_), cat = median(floor);
    std::printf(
        "%d runs, median: register %.1f ms, cat of the day, customer and item files "
        "%.1f ms, ratio %.1f\n",
        runs, ours, cat, ours / cat);
    std::printf("%d invoices, printed %ju bytes; peak resident memory added: %ld kB\n",
                last.invoices, last.printedBytes, last.addedKilobytes);
    std::vector<double> marked, markedFloor;
    for (int r = 0; r < runs; ++r) {
      marked.push_back(printDay(full, scratch, false).milliseconds);
      markedFloor.push_back(catFloor(full.data));
    }
    std::printf("the day already marked (no writes): register %.1f ms, cat %.1f ms, ratio %.1f\n",
                median(marked), median(markedFloor), median(marked) / median(markedFloor));
    PrintRun demoDay = printDay(small, scratch);
    std::printf("demo day: %d invoices in %.1f ms; peak resident memory added: %ld kB\n",
                demoDay.invoices, demoDay.milliseconds, demoDay.addedKilobytes);
    int shown = 0;
    double perInvoice = viewDay(full, scratch, shown);
    std::printf("screen view: %d invoices, %.3f ms from Enter to the next invoice drawn\n", shown,
                perInvoice);
    std::printf(
        "goal: under 100 ms (%s), within 15 times the floor (%s), view under 1 ms (%s), "
        "memory within 1 MB (%s)\n",
        ours < 100 ? "met" : "missed", ours < 15 * cat ? "met" : "missed",
        perInvoice < 1 ? "met" : "missed",
        std::max(last.addedKilobytes, demoDay.addedKilobytes) <= 1024 ? "met" : "missed");
  });
}
