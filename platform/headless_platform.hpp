// The headless platform of the tests: every backend concrete and reachable, so a test can
// script the keys and read the screen, the printout, the sounds and the programs started.
#pragma once

#include "platform/clock.hpp"
#include "platform/headless_console.hpp"
#include "platform/platform.hpp"
#include "platform/printer.hpp"
#include "platform/processes.hpp"
#include "platform/scripted_keyboard.hpp"
#include "platform/sound.hpp"

namespace qdn::platform {

struct HeadlessPlatform {
  explicit HeadlessPlatform(DateTime start = {1990, 6, 15, 10, 30, 0}) : clock(start) {}
  HeadlessPlatform(const HeadlessPlatform&) = delete;
  HeadlessPlatform& operator=(const HeadlessPlatform&) = delete;

  HeadlessConsole console;
  ScriptedKeyboard keyboard;
  VirtualClock clock;
  CapturePrinter printer;
  RecordedProcesses processes;
  RecordedSound sound;
  Platform platform{console, keyboard, clock, printer, processes, sound};
};

}  // namespace qdn::platform
