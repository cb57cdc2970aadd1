// The invoice register over a day of the full demo store (some 2,000 invoices, a few to mark):
// the default criteria printed to a file on the headless console, the day's file copied fresh
// before each run (not timed), against cat of the day's file, the four address files and the
// five item files. Then the screen view of the same day, Enter at every prompt, timed per
// invoice shown; and the peak resident memory a run adds, on the full day and on a demo day.
// Usage: invregst_bench [RUNS]
#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/configuration.hpp"
#include "frame/control_flow.hpp"
#include "frame/program_start.hpp"
#include "invregst/criteria_form.hpp"
#include "invregst/invoice_view.hpp"
#include "invregst/register_printing.hpp"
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

constexpr const char* today = "06-15-1990";
constexpr const char* dayFile = "06-15-90.INV";

// A user who types nothing while the register prints. At the screen view's prompt (the field
// editor polls) Enter, `enters` times, then Esc.
class EnterKeyboard : public platform::Keyboard {
 public:
  void answerPrompts(long enters) { left_ = enters; }

 protected:
  std::optional<platform::Key> pollTyped() override {
    if (left_ < 0) return std::nullopt;
    return platform::Key::typed(left_-- > 0 ? platform::keys::enter : platform::keys::escape);
  }
  platform::Key waitTyped() override { return platform::Key::typed(platform::keys::enter); }
  void discardTyped() override {}

 private:
  long left_ = -1;
};

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// VmHWM or VmRSS of this process in kB.
long statusKilobytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}
// Gives the heap the store writer freed back to the system, so that what a run allocates shows
// as growth, then resets the peak to the present size (Linux 4.0 and later).
void resetPeak() {
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

struct BenchProgram {
  BenchProgram(const std::string& data, const fs::path& scratch)
      : printerFile(scratch / "PRINTER.OUT"),
        printer((fs::remove(printerFile), platform::makeFilePrinter(printerFile.string()))),
        context(on, stateOf(data, scratch), traitsOf(ProgramId::invregst)) {
    context.report.skipReadyWait = 1;
  }
  static HandOverState stateOf(const std::string& data, const fs::path& scratch) {
    HandOverState state;
    initHandOverState(state);
    state.dataDirectory = state.programDirectory = data;
    state.sortDirectory = scratch.string() + "/";
    loadConfiguration(state);
    state.soundSetting = "OFF";
    return state;
  }
  void start() {
    startProgram(context);
    invregst::setFormDefaults(context, program);
  }

  fs::path printerFile;
  platform::HeadlessConsole console;
  std::unique_ptr<platform::Printer> printer;
  EnterKeyboard keyboard;
  platform::VirtualClock clock{{1990, 6, 15, 10, 0, 0}};
  platform::RecordedProcesses processes;
  platform::RecordedSound sound;
  platform::Platform on{console, keyboard, clock, *printer, processes, sound};
  ProgramContext context;
  invregst::RegisterProgram program;
};

struct Store {
  std::string data;
  fs::path pristine;  // the day's file as mkdemo wrote it
  void freshDay() const {
    fs::copy_file(pristine, data + dayFile, fs::copy_options::overwrite_existing);
  }
};

Store writeStore(const fs::path& scratch, demo::DemoScale scale, const char* name) {
  demo::DemoOptions options{(scratch / name).string(), scale, 1, today};
  demo::writeDemoStore(options);
  Store store{options.directory + "/", scratch / (std::string(name) + ".INV")};
  fs::copy_file(store.data + dayFile, store.pristine);
  return store;
}

struct PrintRun {
  double milliseconds = 0;
  int invoices = 0;
  std::uintmax_t printedBytes = 0;
  long addedKilobytes = 0;
};

PrintRun printDay(const Store& store, const fs::path& scratch) {
  store.freshDay();
  BenchProgram bench(store.data, scratch);
  resetPeak();
  long before = statusKilobytes("VmRSS");
  Clock::time_point start = Clock::now();
  bench.start();
  invregst::printRegister(bench.context, bench.program);
  double milliseconds = millisecondsSince(start);
  long added = statusKilobytes("VmHWM") - before;
  return {milliseconds, bench.program.invoiceCount, fs::file_size(bench.printerFile), added};
}

// Every invoice of the day on the screen, Enter taking the next; the time per invoice shown.
double viewDay(const Store& store, const fs::path& scratch, int& shown) {
  store.freshDay();
  BenchProgram bench(store.data, scratch);
  bench.start();
  const long count = bench.program.invoiceCount;
  bench.keyboard.answerPrompts(count - 1);
  Clock::time_point start = Clock::now();
  invregst::viewInvoices(bench.context, bench.program);
  shown = static_cast<int>(count);
  return millisecondsSince(start) / static_cast<double>(count);
}

double catFloor(const std::string& data) {
  std::string command = "cat '" + data + dayFile + "'";
  for (int store = 1; store <= 4; ++store)
    command += " '" + data + "CUSTA-" + std::to_string(store) + ".FIL'";
  for (const char* file : {"MOVIES.FIL", "TITLES.FIL", "PLAYERS.FIL", "MISC.FIL", "MERCH.FIL"})
    command += " '" + data + file + "'";
  command += " > /dev/null";
  Clock::time_point start = Clock::now();
  if (std::system(command.c_str()) != 0) throw std::runtime_error("cat failed");
  return millisecondsSince(start);
}

}  // namespace

int main(int argc, char** argv) {
  fs::path scratch = fs::temp_directory_path() / ("invregst-bench-" + std::to_string(getpid()));
  fs::create_directories(scratch);
  int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
  try {
    std::printf("writing a full store and a demo store into %s ...\n", scratch.c_str());
    Store full = writeStore(scratch, demo::DemoScale::full, "full");
    Store small = writeStore(scratch, demo::DemoScale::demo, "demo");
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
  } catch (const std::exception& error) {
    std::fprintf(stderr, "invregst_bench: %s\n", error.what());
    fs::remove_all(scratch);
    return 1;
  }
  fs::remove_all(scratch);
  return 0;
}
