// One export from request to finished file. The sheet is written under a temporary name beside
// the file asked for and only renamed into place once it is complete, so a failure (a full
// disk, a directory that cannot be written) never leaves half a sheet under that name.
#pragma once

#include <string>

#include "frame/hand_over_state.hpp"
#include "tools/export/export_request.hpp"
#include "tools/export/export_tables.hpp"

namespace qdn::exporting {

enum class Placement {
  replace,       // the file asked for, replacing one of that name (the command line's -o)
  keepExisting,  // never over another file: NAME-2.EXT, NAME-3.EXT ... when NAME.EXT is taken
};

struct ExportResult {
  std::string path;  // where the sheet went
  ExportTally tally;
};

// The state an export reads the store with: the settings file the request names, else the
// development settings ($QDN_SETTINGS, ./qdn.conf), and the store's configuration files.
HandOverState exportState(const ExportRequest& request);

// Throws ExportError when the file cannot be written, and what reading the store throws
// (PlatformError, ProgramError); nothing is left behind then.
ExportResult runExport(const HandOverState& state, const ExportRequest& request,
                       Placement placement = Placement::replace);

// The line on standard error after a run that met damaged values; "" when there were none.
std::string damageLine(const ExportTally& tally);

}  // namespace qdn::exporting
