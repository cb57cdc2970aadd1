/*
 * Runs the store's checks in table order and joins their findings into one list. The table also
 * gives callers the number of checks, for a progress display.
 */
#include <array>
#include <exception>

#include "look/checks.hpp"

namespace qdn::look {

namespace {

constexpr std::array<StoreCheck, 8> checks{{
    {"the configuration files", checkConfiguration},
    {"KEYS.FIL", checkKeys},
    {"the record files", checkRecordFiles},
    {"MERCH.FIL and its counters", checkMerchandise},
    {"the invoice files", checkInvoices},
    {"the day logs", checkDayLogs},
    {"leftovers", checkLeftovers},
    {"the station", checkStation},
}};

}  // namespace

std::span<const StoreCheck> storeChecks() { return checks; }

CheckLines runChecks(const Store& store,
                     const std::function<bool(std::string_view name)>& keepGoing) {
  CheckLines lines;
  for (const StoreCheck& check : checks) {
    // Asked before each check; a false ends the run and the lines found so far are returned. An
    // empty function means run them all. It stands outside the try, so an exception from it ends
    // the run and does not become a FAULT.
    if (keepGoing && !keepGoing(check.name)) break;
    try {
      CheckLines found = check.run(store);
      lines.insert(lines.end(), found.begin(), found.end());
    } catch (const std::exception& failure) {
      // A check that cannot go on is a finding itself; the others still run.
      lines.push_back({Mark::fault, std::string(check.name), "", failure.what()});
    }
  }
  return lines;
}

}  // namespace qdn::look
