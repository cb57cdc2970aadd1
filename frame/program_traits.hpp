// What sets the programs of the suite apart inside the shared frame: a row of this table per
// program, read wherever the frame behaves differently for one of them.
#pragma once

#include <string_view>

namespace qdn {

enum class ProgramId { cuslabel, cusstats, invregst, franlog, merch, misclist, plyrlist, sibling };

struct ProgramTraits {
  ProgramId id;
  std::string_view programName;  // "CUSLABEL.EXE"
  bool computesToday;            // startProgram step 3
  bool opensKeysFile;            // startProgram step 4
  bool flushesOnFrame;           // showFrame step 4 flushes the keyboard
  bool showsPageReference;       // showFrame step 3 (FRANLOG, MERCH)
  int messageRow;                // row of "TOO LARGE!" / "TOO SMALL!"
  bool monthDayFields;           // field type 8 exists
  bool cutsLongTemplate;         // a template longer than the field is cut
  bool showsDiskNotice;          // leaving shows "DO NOT INTERFERE WITH DISK DRIVES"
  std::string_view exitTitle;
  std::string_view exitToken;
};

const ProgramTraits& traitsOf(ProgramId id);

// The stand-ins of the suite's other programs (menu, rentals, diagnostics, franchise reports)
// run on the same frame under their own name.
ProgramTraits siblingTraits(std::string_view programName);

}  // namespace qdn
