// What the benches share: a user who only presses Enter, the program's platform on the headless
// backends with a file printer, medians of timed runs, shell commands timed from the outside and
// the full-scale demo store they all measure against.
#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "frame/hand_over_state.hpp"
#include "platform/clock.hpp"
#include "platform/headless_console.hpp"
#include "platform/keyboard.hpp"
#include "platform/platform.hpp"
#include "platform/printer.hpp"
#include "platform/processes.hpp"
#include "platform/sound.hpp"
#include "tools/demo/demo_store.hpp"

namespace qdn::bench {

using Clock = std::chrono::steady_clock;

// A user who never types ahead and answers every prompt with Enter. Once told to answer the
// prompts the field editor polls for, it gives Enter that many times, then Esc.
class EnterKeyboard : public platform::Keyboard {
 public:
  int looks = 0;
  void answerPrompts(long enters) { left_ = enters; }

 protected:
  std::optional<platform::Key> pollTyped() override;
  platform::Key waitTyped() override { return platform::Key::typed(platform::keys::enter); }
  void discardTyped() override {}

 private:
  long left_ = -1;
};

// A program's platform on the headless backends, printing to a file made new for each run.
struct BenchPlatform {
  explicit BenchPlatform(const std::filesystem::path& printerPath);
  BenchPlatform(const BenchPlatform&) = delete;
  BenchPlatform& operator=(const BenchPlatform&) = delete;

  std::filesystem::path printerFile;
  platform::HeadlessConsole console;
  EnterKeyboard keyboard;
  platform::VirtualClock clock{{1990, 6, 15, 10, 0, 0}};
  std::unique_ptr<platform::Printer> printer;
  platform::RecordedProcesses processes;
  platform::RecordedSound sound;
  platform::Platform on{console, keyboard, clock, *printer, processes, sound};
};

// A station on the store in data, its configuration read; the sort's work file in
// sortDirectory when one is given.
HandOverState storeState(const std::string& data, const std::string& sortDirectory = "");

double millisecondsSince(Clock::time_point start);
double median(std::vector<double> values);
// The median of runs timings of work, before running untimed ahead of each.
double medianMilliseconds(
    int runs, const std::function<void()>& work, const std::function<void()>& before = [] {});

std::string shellQuoted(const std::string& text);
// cat of the files, in this order, to /dev/null.
std::string catCommand(const std::vector<std::string>& files);
// The time cat takes to read the files to /dev/null; a failure throws.
double catMilliseconds(const std::vector<std::string>& files);
// The time a shell command takes, start of the shell included; failure throws failureText.
double commandMilliseconds(const std::string& command, const std::string& failureText);
// Runs a command the bench cannot go on without; a failure ends the bench with its name.
void runOrExit(const char* bench, const std::string& command);
// Runs the bench in a scratch directory of its own, removed after; a failure is told on stderr
// under the bench's name. Gives the exit status.
int inScratchDirectory(const std::string& bench,
                       const std::function<void(const std::filesystem::path&)>& body);

// A customer pass (selection, sort, printing) timed whole, or step by step.
struct PassRun {
  double milliseconds = 0;
  int selected = 0;
  std::uintmax_t printedBytes = 0;
  int keyLooks = 0;
  double selecting = 0, sorting = 0, printing = 0;  // the steps, when timed one by one
};
// The run with the pass's counts: customers selected, bytes printed, looks at the keyboard.
PassRun counted(PassRun run, int selected, const BenchPlatform& headless);
// A pass's three steps timed from start, so the first includes what came before it; a sort
// that stops throws.
PassRun timeSteps(Clock::time_point start, const std::function<void()>& select,
                  const std::function<bool()>& sort, const std::function<void()>& print);

// VmHWM (the peak) or VmRSS (the present size) of this process in kB.
long statusKilobytes(const std::string& name);
// Gives the heap freed so far back to the system, so that what a run allocates shows as
// growth, then resets the peak to the present size (Linux 4.0 and later).
void resetPeak();

// CUSTA-n.FIL and CUSTB-n.FIL of the four stores.
std::vector<std::string> customerFiles(const std::string& data);
// A demo store of the bench day written into directory; its path with the closing slash.
std::string writeStore(const std::filesystem::path& directory, demo::DemoScale scale);
// The store named on the command line, or else a full one written into the scratch directory.
std::string storeDirectory(int argc, char** argv, const std::filesystem::path& scratch);
// The command that has the mkdemo beside this bench write a full store into directory.
std::string mkdemoFullCommand(const char* argv0, const std::string& directory);

}  // namespace qdn::bench
