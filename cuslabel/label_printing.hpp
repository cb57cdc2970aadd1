// Printing the labels of the sort work file: the readiness screen, the printer set-up, the
// start prompt with its test pattern, and the labels in the chosen format, read back from the
// work file one customer at a time. Esc at any prompt or while printing throws
// ReportAbandoned; a printer that fails throws its PlatformError after the job is closed.
#pragma once

#include <array>

#include "cuslabel/label_program.hpp"
#include "cuslabel/label_selection.hpp"

namespace qdn::cuslabel {

struct SortedCustomer {
  LabelSortRecord entry;
  CustomerAddressRecord address;  // blanks when the store is not one of 1 to 4
};

// The customer files of the stores one printing run has come to, each pair opened at the
// first label of its store. Labels sorted by city or zip code go from store to store nearly
// every label; each change makes that store's files the current ones (storeNumberText its
// digit) without opening them again.
class StoreFiles {
 public:
  const CustomerFiles& filesOf(HandOverState& state, int store);

 private:
  std::array<CustomerFiles, lastStore + 1> files_;
};

// Work-file record i and the customer's address record, read from the files of its store.
SortedCustomer readSortedCustomer(ProgramContext& context, StoreFiles& stores, int i);

// Prints records 1..selectedCount of the work file, or test patterns, as the user asks.
void printLabels(ProgramContext& context, LabelProgram& program);

}  // namespace qdn::cuslabel
