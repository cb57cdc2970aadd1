// The rows of each kind of record, written into a sheet: the columns from the layouts, one row
// per record that holds something. The store is only read: a missing file is no records
// (never created), and nothing is ever written back.
#pragma once

#include "frame/hand_over_state.hpp"
#include "tools/export/export_request.hpp"
#include "tools/export/sheet_writer.hpp"

namespace qdn::exporting {

struct ExportTally {
  long long rows = 0;
  DamageCount damage;
};

// Writes the header and every row the request selects.
void writeRecords(const HandOverState& state, const ExportRequest& request, SheetWriter& sheet,
                  ExportTally& tally);

}  // namespace qdn::exporting
