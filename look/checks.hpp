// The checks of a store, each a function from the store's directories to its lines: they read
// the files as the programs read them and write nothing (the station's lock test alone makes a
// scratch file, and removes it). The screen and the command line run them through storeChecks.
#pragma once

#include <functional>
#include <span>
#include <string_view>

#include "look/check_line.hpp"

namespace qdn::look {

// COMPANY.DTA, DAILY.DTA, PRICES.DTA, OPTIONS.DTA as the loaders read them.
CheckLines checkConfiguration(const Store& store);
// KEYS.FIL's highest customer numbers and item counters against the files they count.
CheckLines checkKeys(const Store& store);
// Every record file but the invoices: whole records, numbers that read, dates that are dates.
CheckLines checkRecordFiles(const Store& store);
// MERCH.FIL recounted against its counters in KEYS.FIL record 6.
CheckLines checkMerchandise(const Store& store);
// The invoice files of the last 60 days up to today.
CheckLines checkInvoices(const Store& store);
// The franchise day logs.
CheckLines checkDayLogs(const Store& store);
// What interrupted work leaves: temporary files, the sort work file, the crash journal.
CheckLines checkLeftovers(const Store& store);
// The settings file, the directories, the printer and the locks of the data directory.
CheckLines checkStation(const Store& store);

struct StoreCheck {
  std::string_view name;  // for the progress line: "the record files"
  CheckLines (*run)(const Store&);
};

// Every check, in the order they run and list.
std::span<const StoreCheck> storeChecks();

// Runs the checks in order; before each, keepGoing (with its name) may stop the run, which
// then gives the lines so far.
CheckLines runChecks(const Store& store,
                     const std::function<bool(std::string_view name)>& keepGoing = {});

}  // namespace qdn::look
