/*
 * Holds one constant row of traits per program, so that the shared start-up, frame and exit code
 * can ask for a trait instead of for the program. The context keeps its own copy of a row;
 * startProgram reads from it what to compute, open and roll back, and leaveToMenu the title, the
 * token and the way back. A field that a row leaves out takes its default from ProgramTraits, so a
 * changed default there reaches those rows too.
 */
#include "frame/program_traits.hpp"

#include <array>

namespace qdn {

namespace {

using FormFeed = PrintKeyRules::FormFeed;

constexpr std::string_view reportsMenu = "PROCEEDING TO REPORTS MENU";
constexpr std::string_view returningMenu = "RETURNING TO REPORTS MENU";

// In the order of ProgramId.
constexpr std::array<ProgramTraits, 9> table{{
    {
        .id = ProgramId::cuslabel,
        .programName = "CUSLABEL.EXE",
        .messageRow = 23,
        .monthDayFields = true,
        .printKeys = {.formFeedOnEsc = FormFeed::never, .beepsOnHold = true},
        .exitTitle = reportsMenu,
        .exitToken = "CUSLABEL",
        .showsDiskNotice = true,
    },
    {
        .id = ProgramId::cusstats,
        .programName = "CUSSTATS.EXE",
        .flushesOnFrame = false,
        .printKeys = {.formFeedOnEsc = FormFeed::never},
        .sortNoticeRow = 23,
        .sortProgressMask = "   ####",
        .exitTitle = reportsMenu,
        .exitToken = "MTOKF",
    },
    {
        .id = ProgramId::invregst,
        .programName = "INVREGST.EXE",
        .opensKeysFile = false,
        .writesSharedRecords = true,
        .exitTitle = returningMenu,
        .exitToken = "INVREGST",
    },
    {
        .id = ProgramId::franlog,
        .programName = "FRANLOG.EXE",
        .opensKeysFile = false,
        .writesSharedRecords = true,
        .showsPageReference = true,
        .honoursSkipLowerBorder = true,
        .cutsLongTemplate = true,
        .printKeys = {.formFeedOnEsc = FormFeed::toPrinterOnly, .holdsOnlyToPrinter = true},
        .exitTitle = returningMenu,
        .exitToken = "MTOKA",
        .clearsSlot42 = true,
    },
    {
        .id = ProgramId::merch,
        .programName = "MERCH.EXE",
        .computesToday = false,
        .writesSharedRecords = true,
        .flushesOnFrame = false,
        .showsPageReference = true,
        .messageRow = 23,
        .exitTitle = "PROCEEDING TO INVENTORY MAINTENANCE MENU",
        .exitToken = "10",
        .returnsToRentals = true,
    },
    {
        .id = ProgramId::misclist,
        .programName = "MISCLIST.EXE",
        .exitTitle = reportsMenu,
        .exitToken = "MTOKE",
    },
    {
        .id = ProgramId::plyrlist,
        .programName = "PLYRLIST.EXE",
        .exitTitle = reportsMenu,
        .exitToken = "MTOKE",
    },
    {
        .id = ProgramId::franprnt,
        .programName = "FRANPRNT.EXE",
        .opensKeysFile = false,
        .exitTitle = returningMenu,
        .exitToken = "FRANPRNT",
        .returnsToFranchiseLog = true,
    },
    {
        // The store check opens no record file for writing: KEYS.FIL would be created.
        .id = ProgramId::look,
        .programName = "LOOK.EXE",
        .opensKeysFile = false,
        .exitTitle = "PROCEEDING TO MAIN MENU",
        .exitToken = "LOOK",
    },
}};

// Compares each row's id with its position at compile time: with the first two rows swapped, i = 0
// would find cusstats and the build would stop, rather than one program running with the traits of
// another.
constexpr bool inIdOrder() {
  for (std::size_t i = 0; i < table.size(); ++i)
    if (table[i].id != static_cast<ProgramId>(i)) return false;
  return true;
}
static_assert(inIdOrder(), "traitsOf indexes the table by ProgramId");

}  // namespace

// The reference points into the constant table and stays valid for the whole run. The nine rows
// answer ids 0 to 8; at throws std::out_of_range for a value beyond them, such as a new ProgramId
// that has no row yet.
const ProgramTraits& traitsOf(ProgramId id) { return table.at(static_cast<std::size_t>(id)); }

}  // namespace qdn
