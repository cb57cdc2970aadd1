// Each part of the store draws from a generator of its own, branched from the seed, so the
// parts do not shift one another; customers come before the invoices that name them, the
// items before the invoices that sell them, the invoices before the logs made from them.
#include "tools/demo/demo_store.hpp"

#include <filesystem>

#include "tools/demo/demo_configuration.hpp"
#include "tools/demo/demo_customers.hpp"
#include "tools/demo/demo_invoices.hpp"
#include "tools/demo/demo_logs.hpp"

namespace qdn::demo {

namespace {

// Branch numbers, spaced so that the sums stay apart: customers use 21 to 24 for the four stores,
// invoices 101 to 114 for the 14 days, logs 200 plus the same day index. Two parts with one number
// would draw the same values.
enum Draws : std::uint64_t {
  items = 10,
  customers = 20,
  invoiceCounts = 30,
  invoices = 100,
  logs = 200
};

// File names are appended directly to the result, so "demo" must become "demo/". An empty name
// stays empty, because a lone slash would mean the root directory.
std::string directoryPrefix(std::string directory) {
  if (!directory.empty() && directory.back() != '/') directory += '/';
  return directory;
}

std::array<StoreCustomers, 4> writeAllCustomers(const std::string& directory,
                                                const DemoSizes& sizes,
                                                const DemoCalendar& calendar,
                                                const DemoRandom& root) {
  std::array<StoreCustomers, 4> all;
  for (int store = 1; store <= 4; ++store) {
    int count = sizes.customers[static_cast<std::size_t>(store - 1)];
    auto random = root.branch(Draws::customers + static_cast<std::uint64_t>(store));
    all[static_cast<std::size_t>(store - 1)] =
        writeCustomers(directory, store, makeCustomers(count, calendar, random));
  }
  return all;
}

void writeAllInvoices(const std::string& directory, const DemoSizes& sizes, const DemoWorld& world,
                      const DemoRandom& root) {
  // All day counts come from this one generator in day order, while each day's contents have their
  // own branch. A changed count therefore leaves the contents drawn for other days alone.
  DemoRandom counts = root.branch(Draws::invoiceCounts);
  // Runs from the oldest day, -13, to today, 0, which makes index 1 to 14.
  for (int offset = 1 - invoiceDays; offset <= 0; ++offset) {
    auto index = static_cast<std::uint64_t>(offset + invoiceDays);
    int count = counts.between(sizes.fewestInvoices, sizes.mostInvoices);
    InvoiceDay day = makeInvoiceDay(world, offset, count, root.branch(Draws::invoices + index));
    writeInvoiceDay(directory, day);
    // Today gets invoices but no log; only the loggedDays days before it do.
    if (offset < 0 && offset >= -loggedDays)
      writeLog(directory, day, root.branch(Draws::logs + index));
  }
}

}  // namespace

DemoSizes demoSizes(DemoScale scale) {
  if (scale == DemoScale::full)
    return {{9999, 9999, 9999, 9999}, 2000, 2000, {500, 420, 500, 380, 3000, 12000, 2000, 1500}};
  return {{300, 260, 220, 180}, 32, 48, {60, 45, 40, 28, 150, 400, 120, 70}};
}

KeyCounters writeDemoStore(const DemoOptions& options) {
  // Built before the directory is created, so an exception here leaves the disk untouched.
  DemoCalendar calendar(options.today);
  std::filesystem::create_directories(options.directory);
  std::string directory = directoryPrefix(options.directory);
  DemoSizes sizes = demoSizes(options.scale);
  // The root is only branched, never drawn from, so its state stays the same and the order of the
  // branch calls does not affect the numbers.
  DemoRandom root(options.seed);
  writeConfiguration(directory, calendar);
  DemoCatalog catalog = writeItems(directory, sizes.items, calendar, root.branch(Draws::items));
  std::array<StoreCustomers, 4> customers = writeAllCustomers(directory, sizes, calendar, root);
  writeAllInvoices(directory, sizes, DemoWorld{calendar, catalog, customers}, root);
  // The customer counters start at zero and are filled from the four stores before the keys are
  // written.
  KeyCounters counters{
      catalog.playersHighest, catalog.miscHighest, catalog.merchandiseCounters, {}};
  for (std::size_t s = 0; s < 4; ++s) counters.highestCustomer[s] = customers[s].highest;
  writeKeys(directory, counters);
  return counters;
}

}  // namespace qdn::demo
