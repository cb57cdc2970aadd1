// mkdemo DIR [--scale demo|full] [--seed N] [--today MM-DD-YYYY]: writes a complete demo
// store into DIR. The same seed and today give the same bytes; today defaults to the system
// date, the seed to 1.
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "platform/clock.hpp"
#include "tools/demo/demo_arguments.hpp"
#include "tools/demo/demo_output.hpp"

namespace {

std::string systemDate() {
  qdn::platform::DateTime now = qdn::platform::SystemClock().now();
  using qdn::demo::zeroPadded;
  return zeroPadded(now.month, 2) + "-" + zeroPadded(now.day, 2) + "-" + zeroPadded(now.year, 4);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace qdn::demo;
  auto options = parseDemoArguments(std::vector<std::string>(argv + 1, argv + argc), systemDate());
  if (!options) {
    std::fputs(demoUsage, stderr);
    return 2;
  }
  try {
    KeyCounters counters = writeDemoStore(*options);
    std::printf("mkdemo: %s store of %s, seed %llu, in %s: customers %d, %d, %d, %d\n",
                options->scale == DemoScale::full ? "full" : "demo", options->today.c_str(),
                static_cast<unsigned long long>(options->seed), options->directory.c_str(),
                counters.highestCustomer[0], counters.highestCustomer[1],
                counters.highestCustomer[2], counters.highestCustomer[3]);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "mkdemo: %s\n", error.what());
    return 1;
  }
  return 0;
}
