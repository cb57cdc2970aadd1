#include "frame/program_start.hpp"

#include <cctype>
#include <utility>

#include "frame/error.hpp"
#include "frame/hand_over_file.hpp"
#include "frame/screen_frame.hpp"
#include "frame/update_journal.hpp"

namespace qdn {

void startProgram(ProgramContext& context) {
  context.programName = Text(context.traits.programName);
  if (context.traits.computesToday) {
    context.todayText = systemDateText(context);
    splitDateText(context.date, context.todayText);
    dayNumber(context.state, context.date);
    context.todayNumber = context.date.dateNumber;
  }
  if (context.traits.opensKeysFile) context.keys.open(context.state);
  // A station that died inside an update left its journal; nothing reads the files before it
  // is rolled back.
  if (context.traits.writesSharedRecords) rollBackInterruptedUpdates(context.state.dataDirectory);
}

void setSlotForExit(HandOverState& state, ExitChanges& changes, int slot, Text value) {
  changes.slots.push_back({slot, state.handOverText[slot]});
  state.handOverText[slot] = std::move(value);
}

void leaveToMenu(ProgramContext& context) { leaveToMenu(context, context.traits.exitTitle); }

void leaveToMenu(ProgramContext& context, std::string_view title) {
  HandOverState& state = context.state;
  const ProgramTraits& traits = context.traits;
  bool toRentals = traits.returnsToRentals && state.menuReturnToken() == "F-RENT";
  // FRANLOG hands over with slot 8 as it found it, so only the menu's note tells who started.
  bool toLog = traits.returnsToFranchiseLog && state.startedByMenu() == "FRANLOG";
  showFrame(context,
            toRentals ? "PROCEEDING TO RENTALS & SALES MENU"
            : toLog   ? "RETURNING TO FRANCHISE REPORTS MENU"
                      : title,
            4);
  if (traits.showsDiskNotice) showDiskNotice(context);
  context.console().present();
  ExitChanges changes{.slots = {}, .keysFileWasOpen = context.keys.isOpen()};
  if (traits.clearsSlot42) setSlotForExit(state, changes, 42, "");
  context.keys.close();
  if (toRentals) {
    setSlotForExit(state, changes, 8, "");
    throw StartNextProgram{state.rentalsDirectory(), "RENT.EXE", std::move(changes)};
  }
  if (toLog) throw StartNextProgram{state.programDirectory, "FRANLOG.EXE", std::move(changes)};
  setSlotForExit(state, changes, 8, Text(traits.exitToken));
  throw StartNextProgram{state.programDirectory, "MENU.EXE", std::move(changes)};
}

std::string executablePath(const std::string& directory, const std::string& programName) {
  std::string stem = programName;
  if (stem.size() > 4) {
    std::string suffix = stem.substr(stem.size() - 4);
    for (char& c : suffix) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (suffix == ".EXE") stem.resize(stem.size() - 4);
  }
  for (char& c : stem) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return directory + stem;
}

namespace {

// The state into the hand-over file: the one this program was handed, else a new one.
void writeHandOver(ProgramContext& context) {
  if (context.handOverPath.empty()) {
    context.handOverPath = createHandOverFile(context.state);
  } else {
    writeHandOverFile(context.handOverPath, context.state);
  }
}

void replaceBy(ProgramContext& context, const StartNextProgram& next) {
  std::string displayName = next.directory + next.name;
  context.console().present();
  context.console().suspend();
  // The process goes on as the next program, which keeps journals of its own: this one's are
  // removed rather than left for a looker (they are clear between updates).
  releaseUpdateJournals();
  try {
    context.platform.processes.replaceWith(executablePath(next.directory, next.name), displayName,
                                           context.handOverPath);
  } catch (const platform::PlatformError& error) {
    context.console().resume();
    // A program that is there but may not be trusted says why, naming what it refused.
    using platform::Failure;
    if (error.failure() == Failure::foreignOwner || error.failure() == Failure::writableByOthers)
      throw toProgramError(error);
    throw ProgramError(errors::fileNotFound, displayName);
  }
}

// Slots written by the exit get their old values back, the last written first.
void restoreSlots(HandOverState& state, const ExitChanges& changes) {
  for (auto slot = changes.slots.rbegin(); slot != changes.slots.rend(); ++slot)
    state.handOverText[slot->index] = slot->before;
}

void reopenKeysFile(ProgramContext& context) {
  try {
    context.keys.open(context.state);
  } catch (const platform::PlatformError& error) {
    throw toProgramError(error);
  }
}

}  // namespace

// A start that fails leaves the program as it was before the exit. The hand-over file, once
// written, gets that state too: a shell of the command screen is handed the same file.
void startNextProgram(ProgramContext& context, const StartNextProgram& next) {
  bool handedOver = false;
  try {
    writeHandOver(context);
    handedOver = true;
    replaceBy(context, next);
  } catch (const ProgramError&) {
    restoreSlots(context.state, next.changes);
    if (handedOver) writeHandOver(context);
    if (next.changes.keysFileWasOpen) reopenKeysFile(context);
    throw;
  }
}

}  // namespace qdn
