// Locked increments of one KEYS.FIL counter: four processes, each with its own open of the
// file, make 2,000 increments each through updateSharedRecord, against one process making the
// same 8,000 read-modify-writes without any lock (read the record, write it whole, as the
// counters are updated today). Between them, one process making the 8,000 locked increments
// alone: what the lock costs a single-user store. The counter is decimal text in the first
// field, read and written with the frame's number rules. Each variant runs on a fresh file,
// five times; the medians are shown. Last, four processes without the lock, once: how many
// counts they lose.
// Usage: lock_bench [DIR]   (a fresh directory under /tmp when none is given, removed after)
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "frame/numbers.hpp"
#include "frame/shared_records.hpp"
#include "platform/record_file.hpp"

namespace {

using namespace qdn;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int runs = 5;
constexpr int recordLength = 80;
constexpr int total = 8000;

std::string incremented(const std::string& record) {
  std::string count = numberText(static_cast<Number>(textToNumber(record.substr(0, 10))) + 1);
  std::string changed = record;
  changed.replace(0, 10, count + std::string(10 - count.size(), ' '));
  return changed;
}

void lockedIncrements(const std::string& path, int times) {
  platform::RecordFile file;
  file.open(path, recordLength, platform::Sharing::denyNone);
  for (int k = 0; k < times; ++k)
    updateSharedRecord(file, 1, [](std::string& record) { record = incremented(record); });
}

void unlockedIncrements(const std::string& path, int times) {
  platform::RecordFile file;
  file.open(path, recordLength, platform::Sharing::denyNone);
  for (int k = 0; k < times; ++k) file.write(1, incremented(file.read(1)));
}

using Work = void (*)(const std::string&, int);

struct Outcome {
  double milliseconds = 0;
  int count = 0;
};

// A fresh counter file, then the processes started together: each waits for a byte of the
// pipe, so none has finished before the last is forked. Timed from the start signal to the
// last process reaped.
Outcome runOnce(const fs::path& directory, int processes, Work work) {
  std::string path = (directory / "KEYS.FIL").string();
  std::ofstream(path, std::ios::binary | std::ios::trunc) << std::string(recordLength, ' ');
  int gate[2];
  if (::pipe(gate) != 0) throw std::runtime_error("pipe failed");
  std::vector<pid_t> workers;
  for (int p = 0; p < processes; ++p) {
    pid_t worker = ::fork();
    if (worker < 0) throw std::runtime_error("fork failed");
    if (worker == 0) {
      char go = 0;
      int code = 1;
      try {
        if (::read(gate[0], &go, 1) == 1) {
          work(path, total / processes);
          code = 0;
        }
      } catch (...) {
      }
      ::_exit(code);
    }
    workers.push_back(worker);
  }
  Clock::time_point start = Clock::now();
  std::string go(static_cast<std::size_t>(processes), 'G');
  if (::write(gate[1], go.data(), go.size()) != static_cast<ssize_t>(go.size()))
    throw std::runtime_error("the start signal failed");
  bool failed = false;
  for (pid_t worker : workers) {
    int status = 0;
    ::waitpid(worker, &status, 0);
    failed = failed || !WIFEXITED(status) || WEXITSTATUS(status) != 0;
  }
  Outcome outcome{std::chrono::duration<double, std::milli>(Clock::now() - start).count(), 0};
  ::close(gate[0]);
  ::close(gate[1]);
  if (failed) throw std::runtime_error("a worker failed");
  std::ifstream in(path, std::ios::binary);
  std::string field(10, ' ');
  in.read(field.data(), 10);
  outcome.count = static_cast<int>(textToNumber(field));
  return outcome;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Median time of the runs; the count of the last, which must be exact.
double bench(const fs::path& directory, const char* name, int processes, Work work,
             double baseline) {
  std::vector<double> times;
  int count = 0;
  for (int run = 0; run < runs; ++run) {
    Outcome outcome = runOnce(directory, processes, work);
    times.push_back(outcome.milliseconds);
    count = outcome.count;
  }
  double milliseconds = median(times);
  double perSecond = total / milliseconds * 1000;
  std::printf("%-34s %9.2f ms %12.0f %8.2f   %d of %d\n", name, milliseconds, perSecond,
              baseline > 0 ? perSecond / baseline : 1.0, count, total);
  return perSecond;
}

}  // namespace

int main(int argc, char** argv) {
  fs::path directory;
  bool own = argc < 2;
  if (own) {
    std::string pattern = (fs::temp_directory_path() / "qdn-lock-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) return 1;
    directory = pattern;
  } else {
    directory = argv[1];
  }
  std::printf("%d increments of one record, median of %d runs\n", total, runs);
  std::printf("%-34s %12s %12s %8s   %s\n", "variant", "time", "increments/s", "ratio", "count");
  int status = 0;
  try {
    double baseline = bench(directory, "1 process, no lock", 1, unlockedIncrements, 0);
    bench(directory, "1 process, locked", 1, lockedIncrements, baseline);
    bench(directory, "4 processes x 2000, locked", 4, lockedIncrements, baseline);
    Outcome lost = runOnce(directory, 4, unlockedIncrements);
    std::printf("4 processes x 2000 without the lock, once: %.2f ms, counted %d of %d\n",
                lost.milliseconds, lost.count, total);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "lock_bench: %s\n", failure.what());
    status = 1;
  }
  if (own) fs::remove_all(directory);
  return status;
}
