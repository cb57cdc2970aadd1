// What the benches share: timing, medians and shell commands.
#include "bench_support.hpp"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

namespace qdn::bench {

namespace fs = std::filesystem;

double millisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  // Sorts its own copy, so the caller's timings keep their run order. There must be at least one
  // value; an even count gives the upper of the two middle ones, so 1, 2, 3, 4 gives 3.
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

double medianMilliseconds(int runs, const std::function<void()>& work,
                          const std::function<void()>& before) {
  std::vector<double> times;
  for (int run = 0; run < runs; ++run) {
    // Runs before the clock is read, so its preparation never counts in the timing.
    before();
    Clock::time_point start = Clock::now();
    work();
    times.push_back(millisecondsSince(start));
  }
  return median(times);
}

PassRun timeSteps(Clock::time_point start, const std::function<void()>& select,
                  const std::function<bool()>& sort, const std::function<void()>& print) {
  PassRun run;
  select();
  run.selecting = millisecondsSince(start);
  if (!sort()) throw std::runtime_error("the sort stopped");
  // Each reading counts from the same start, so a step is the difference to the steps before it:
  // readings of 10, 30 and 100 ms give 10, 20 and 70.
  run.sorting = millisecondsSince(start) - run.selecting;
  print();
  run.milliseconds = millisecondsSince(start);
  run.printing = run.milliseconds - run.selecting - run.sorting;
  return run;
}

std::string shellQuoted(const std::string& text) { return "'" + text + "'"; }

std::string catCommand(const std::vector<std::string>& files) {
  std::string command = "cat";
  for (const std::string& file : files) command += " " + shellQuoted(file);
  return command + " > /dev/null";
}

double commandMilliseconds(const std::string& command, const std::string& failureText) {
  Clock::time_point start = Clock::now();
  if (std::system(command.c_str()) != 0) throw std::runtime_error(failureText);
  return millisecondsSince(start);
}

double catMilliseconds(const std::vector<std::string>& files) {
  return commandMilliseconds(catCommand(files), "cat failed");
}

void runOrExit(const char* bench, const std::string& command) {
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "%s: failed: %s\n", bench, command.c_str());
    std::exit(1);
  }
}

int inScratchDirectory(const std::string& bench, const std::function<void(const fs::path&)>& body) {
  std::string name = bench;
  std::replace(name.begin(), name.end(), '_', '-');
  // The process id keeps two runs of the same bench at once out of each other's files;
  // cuslabel_bench as process 1234 gets cuslabel-bench-1234.
  const fs::path scratch = fs::temp_directory_path() / (name + "-" + std::to_string(::getpid()));
  fs::create_directories(scratch);
  int status = 0;
  try {
    body(scratch);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "%s: %s\n", bench.c_str(), error.what());
    status = 1;
  }
  // Reached after a normal end and after a caught exception alike, so a failed bench also leaves
  // no store behind.
  fs::remove_all(scratch);
  return status;
}

std::vector<std::string> customerFiles(const std::string& data) {
  std::vector<std::string> files;
  // The names are appended straight to data, which must therefore end in a slash, as
  // storeDirectory returns it.
  for (const char* kind : {"CUSTA-", "CUSTB-"})
    for (int store = 1; store <= 4; ++store)
      files.push_back(data + kind + std::to_string(store) + ".FIL");
  return files;
}

std::string mkdemoFullCommand(const char* argv0, const std::string& directory) {
  // When argv0 has no directory part this is plain mkdemo, which the shell then looks up on its
  // PATH.
  const std::string mkdemo = (fs::path(argv0).parent_path() / "mkdemo").string();
  return shellQuoted(mkdemo) + " " + shellQuoted(directory) + " --scale full --seed 1";
}

long statusKilobytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name + ":", 0) == 0) return std::atol(line.c_str() + name.size() + 1);
  return -1;
}

void resetPeak() {
  // Trimming has to come first: a peak reset before it would start from the larger size and hide
  // growth up to there.
  malloc_trim(0);
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace qdn::bench
