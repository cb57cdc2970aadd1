// The context of one running program: the hand-over state it received, the platform it runs
// on, and the program-wide variables the frame routines share (frame, date work, loop
// counters). One per program, passed by reference; there are no globals, so tests can run
// several programs side by side.
#pragma once

#include <string>

#include "frame/dates.hpp"
#include "frame/hand_over_state.hpp"
#include "frame/keys_file.hpp"
#include "frame/program_traits.hpp"
#include "platform/platform.hpp"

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
  DateWork date;
  int loopI = 0;
  int loopJ = 0;
  KeysFile keys;

  platform::Console& console() { return platform.console; }
  platform::Keyboard& keyboard() { return platform.keyboard; }
};

}  // namespace qdn
