// mkdemo's command line: DIR [--scale demo|full] [--seed N] [--today MM-DD-YYYY]
// [--settings PROGRAM_DIR].
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/demo/demo_store.hpp"

namespace qdn::demo {

inline constexpr const char* demoUsage =
    "usage: mkdemo DIR [--scale demo|full] [--seed N] [--today MM-DD-YYYY]\n"
    "              [--settings PROGRAM_DIR]\n";

// What mkdemo writes: the store (always, replacing it), or with --settings only what DIR lacks:
// the store when it has no KEYS.FIL, the settings file qdn.conf when it has none.
struct DemoRequest {
  DemoOptions store;
  std::optional<std::string> settingsProgramDirectory;  // --settings
};

// The request of the arguments (without the program name), or none when they do not fit the
// usage. today stays as given; without --today it is systemDate. The date itself is checked
// when the store is written.
std::optional<DemoRequest> parseDemoArguments(const std::vector<std::string>& arguments,
                                              const std::string& systemDate);

}  // namespace qdn::demo
