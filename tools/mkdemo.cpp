// mkdemo DIR [--scale demo|full] [--seed N] [--today MM-DD-YYYY] [--settings PROGRAM_DIR]:
// writes a complete demo store into DIR. The same seed and today give the same bytes; today
// defaults to the system date, the seed to 1. With --settings it makes only what DIR lacks: the
// store, and a settings file naming the programs' directory.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "platform/directory.hpp"
#include "tools/demo/demo_arguments.hpp"
#include "tools/demo/demo_output.hpp"
#include "tools/demo/demo_settings.hpp"

namespace {

using namespace qdn::demo;

std::string systemDate() {
  qdn::platform::DateTime now = qdn::platform::SystemClock().now();
  return zeroPadded(now.month, 2) + "-" + zeroPadded(now.day, 2) + "-" + zeroPadded(now.year, 4);
}

void writeStore(const DemoOptions& options) {
  KeyCounters counters = writeDemoStore(options);
  std::printf("mkdemo: %s store of %s, seed %llu, in %s: customers %d, %d, %d, %d\n",
              options.scale == DemoScale::full ? "full" : "demo", options.today.c_str(),
              static_cast<unsigned long long>(options.seed), options.directory.c_str(),
              counters.highestCustomer[0], counters.highestCustomer[1], counters.highestCustomer[2],
              counters.highestCustomer[3]);
}

}  // namespace

int main(int argc, char** argv) {
  auto request = parseDemoArguments(std::vector<std::string>(argv + 1, argv + argc), systemDate());
  if (!request) {
    std::fputs(demoUsage, stderr);
    return 2;
  }
  try {
    const DemoOptions& store = request->store;
    const auto& programs = request->settingsProgramDirectory;
    if (!programs || !qdn::platform::fileExists(store.directory + "/KEYS.FIL")) writeStore(store);
    if (programs && writeDemoSettings(store.directory, *programs))
      std::printf("mkdemo: settings in %s/%s\n", store.directory.c_str(), demoSettingsName);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mkdemo: %s\n", error.what());
    return 1;
  }
  return 0;
}
