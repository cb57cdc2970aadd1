// The whole demo store written into one directory: configuration, KEYS.FIL, the customers of
// four stores, the item files, 14 days of invoices and a few day logs. The bytes depend on the
// seed and on today's date only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "tools/demo/demo_items.hpp"
#include "tools/demo/demo_keys.hpp"

namespace qdn::demo {

enum class DemoScale { demo, full };

struct DemoOptions {
  std::string directory;  // created when missing
  DemoScale scale = DemoScale::demo;
  std::uint64_t seed = 1;
  std::string today;  // "MM-DD-YYYY"
};

struct DemoSizes {
  std::array<int, 4> customers{};            // stores 1..4
  int fewestInvoices = 0, mostInvoices = 0;  // a day's count lies between them
  ItemSizes items{};
};

inline constexpr int invoiceDays = 14;

DemoSizes demoSizes(DemoScale scale);

// Throws std::invalid_argument for a bad date, PlatformError when a file cannot be written.
// Returns the counters written to KEYS.FIL.
KeyCounters writeDemoStore(const DemoOptions& options);

}  // namespace qdn::demo
