// What sets the programs of the suite apart inside the shared frame: a row of this table per
// program, read wherever the frame behaves differently for one of them. The frame asks these
// members, never the program's id, which only names a program (the menu's list, traitsOf).
// Every member holds what most programs do, so that a row names only what sets it apart.
#pragma once

#include <string_view>

namespace qdn {

enum class ProgramId {
  cuslabel,
  cusstats,
  invregst,
  franlog,
  merch,
  misclist,
  plyrlist,
  franprnt,
  look,
  sibling
};

// How a program answers Esc and H while it prints.
struct PrintKeyRules {
  enum class FormFeed { never, always, toPrinterOnly };
  FormFeed formFeedOnEsc = FormFeed::always;  // before the report is abandoned
  bool beepsOnHold = false;
  bool holdsOnlyToPrinter = false;  // H holds only while reportDestination is "P"
};

struct ProgramTraits {
  ProgramId id = ProgramId::sibling;  // the programs; sibling for the tools and stand-ins
  std::string_view programName{};     // "CUSLABEL.EXE"

  // Start-up.
  bool computesToday = true;         // todayText and todayNumber from the system date
  bool opensKeysFile = true;         // KEYS.FIL opened at the start, closed by the exit
  bool writesSharedRecords = false;  // rolls back the data directory's interrupted updates first

  // Screen frame and field editor.
  bool flushesOnFrame = true;           // every frame flushes the keyboard buffer
  bool showsPageReference = false;      // row 22 shows the page reference of framePage
  bool honoursSkipLowerBorder = false;  // frame.skipLowerBorder leaves out row 22 once
  int messageRow = 21;                  // row of "TOO LARGE!" / "TOO SMALL!"
  bool monthDayFields = false;          // field type 8 exists
  bool cutsLongTemplate = false;        // a template longer than the field is cut to it

  // Reports.
  PrintKeyRules printKeys{};                   // Esc and H between printed lines
  int sortNoticeRow = 24;                      // wait notice and progress of the numeric sorts
  std::string_view sortProgressMask = "####";  // edit mask of the sorts' progress count

  // Exit.
  std::string_view exitTitle{};        // title of the leaving screen
  std::string_view exitToken{};        // written into slot 8 for the menu
  bool showsDiskNotice = false;        // "DO NOT INTERFERE WITH DISK DRIVES" while leaving
  bool clearsSlot42 = false;           // slot 42 of handOverText cleared before the next program
  bool returnsToRentals = false;       // found slot 8 "F-RENT": back to the rentals program
  bool returnsToFranchiseLog = false;  // started by FRANLOG (the menu's note): back to FRANLOG
};

const ProgramTraits& traitsOf(ProgramId id);

}  // namespace qdn
