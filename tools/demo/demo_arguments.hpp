// mkdemo's command line: DIR [--scale demo|full] [--seed N] [--today MM-DD-YYYY].
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "tools/demo/demo_store.hpp"

namespace qdn::demo {

inline constexpr const char* demoUsage =
    "usage: mkdemo DIR [--scale demo|full] [--seed N] [--today MM-DD-YYYY]\n";

// The options of the arguments (without the program name), or none when they do not fit the
// usage. today stays as given; without --today it is systemDate. The date itself is checked
// when the store is written.
std::optional<DemoOptions> parseDemoArguments(const std::vector<std::string>& arguments,
                                              const std::string& systemDate);

}  // namespace qdn::demo
