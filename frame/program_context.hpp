// The context of one running program: the hand-over state it received, the platform it runs
// on, and the program-wide variables the frame routines share (frame, date work, loop
// counters). One per program, passed by reference; there are no globals, so tests can run
// several programs side by side.
#pragma once

#include <exception>
#include <string>

#include "frame/dates.hpp"
#include "frame/hand_over_state.hpp"
#include "frame/keys_file.hpp"
#include "frame/program_traits.hpp"
#include "platform/platform.hpp"
#include "platform/record_lock.hpp"

namespace qdn {

// Set by the caller before showFrame.
struct FrameVariables {
  Text screenTitle;
  int borderStyle = 2;
  int titleColumn = 0;  // 0 means 7; showFrame resets it
  Text promptText;
  int framePage = 0;        // FRANLOG, MERCH: the form page shown
  int skipLowerBorder = 0;  // FRANLOG: leave out the row-22 border once
};

// Set by the caller before editField.
struct FieldRequest {
  int fieldType = 1;  // 1 text, 2 yes/no, 3 date, 4 integer, 5 decimal, 6 menu choice,
                      // 7 yes/no at once, 8 month-day
  int fieldLength = 1;
  int fieldRow = 1;
  int fieldColumn = 1;
  Text fieldTemplate;
  Number fieldMax = 0;
  Number fieldMin = 0;
  int escapeAction = 0;  // 0: Esc is an ordinary character
  Integer quoteToApostrophe = 0;
  int trailClear = 0;
  Text choiceLetters;  // type 6: capital letters chosen besides the digits ("E"), either case
};

// What editField leaves.
struct FieldResult {
  Text fieldText;
  Number reentryFlag = 0;
  int fieldKey = 0;  // the last extended key's number, 11 after Esc
};

// Set by a report before it calls the report frame.
struct ReportVariables {
  Text reportName;
  Text reportTitle;
  Text reportSubtitle;
  Number pageNumber = 0;
  int wideReport = 0;
  int skipReadyWait = 0;
  Text reportDestination;  // "M" or "P"
  int headerRuleWidth = 0;  // of the last page header of the program's run; 0 before the first
  bool printingStarted = false;
};

struct ProgramContext {
  ProgramContext(platform::Platform& onPlatform, HandOverState handedOver,
                 const ProgramTraits& programTraits)
      : platform(onPlatform), state(std::move(handedOver)), traits(programTraits) {}

  platform::Platform& platform;
  HandOverState state;
  ProgramTraits traits;
  std::string handOverPath;  // where the state goes when the next program starts

  Text programName;
  Text todayText;
  double todayNumber = 0;

  FrameVariables frame;
  FieldRequest field;
  FieldResult result;
  ReportVariables report;
  DateWork date;
  int loopI = 0;
  int loopJ = 0;
  // The step of the program now running, shown by the error screen as its location; and the
  // innermost step of the error being handled (frame/step_location.hpp).
  int location = 0;
  struct FailedStep {
    std::exception_ptr error;
    int location = 0;
  } failedStep;
  KeysFile keys;
  platform::RecordFile sortFile;  // the sort work file SORT.HLD
  // A run's hold on SORT.HLD against the runs of other stations: a descriptor of its own with
  // an exclusive lock of the whole file (frame/sort_file.hpp). The lock goes before its file.
  struct SortFileClaim {
    platform::RecordFile file;
    platform::RecordLock lock;
  } sortClaim;

  platform::Console& console() { return platform.console; }
  platform::Keyboard& keyboard() { return platform.keyboard; }
};

}  // namespace qdn
