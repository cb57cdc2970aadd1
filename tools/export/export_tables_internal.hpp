// What the tables of the kinds share: the store's files opened only when they are there, the
// days of a range, and one writer per kind.
#pragma once

#include <string>
#include <vector>

#include "records/layout_file.hpp"
#include "tools/export/export_tables.hpp"

namespace qdn::exporting {

bool isPresent(const std::string& path);

// Opens the file by the network rule when it is there; false (and nothing created) when not.
template <class R>
bool openIfPresent(LayoutFile<R>& file, const HandOverState& state, const std::string& path) {
  if (!isPresent(path)) return false;
  file.open(state, path);
  return true;
}

// The dates "MM-DD-YYYY" from `from` to `to`, both included; none when to lies before from.
std::vector<std::string> daysFrom(const HandOverState& state, const std::string& from,
                                  const std::string& to);

// Raw bytes standing for a value the exporter adds itself (store, record number, day).
Cell numberCell(double value);
Cell dateCell(const std::string& dateText);

// What a kind's writer works with.
struct TableRun {
  const HandOverState& state;
  const ExportRequest& request;
  SheetWriter& sheet;
  ExportTally& tally;
};

void writeCustomers(const HandOverState& state, const ExportRequest& request, SheetWriter& sheet,
                    ExportTally& tally);
void writeInvoices(const HandOverState& state, const ExportRequest& request, SheetWriter& sheet,
                   ExportTally& tally);
void writeItems(const HandOverState& state, ExportKind kind, SheetWriter& sheet,
                ExportTally& tally);
void writeLogs(const HandOverState& state, const ExportRequest& request, SheetWriter& sheet,
               ExportTally& tally);

}  // namespace qdn::exporting
