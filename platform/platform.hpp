// The platform a program runs on: one backend for each concern. main builds the terminal one;
// tests build the headless one and keep the concrete backends to read and steer.
#pragma once

#include <memory>

#include "platform/clock.hpp"
#include "platform/console.hpp"
#include "platform/keyboard.hpp"
#include "platform/printer.hpp"
#include "platform/processes.hpp"
#include "platform/sound.hpp"

namespace qdn::platform {

struct Platform {
  Console& console;
  Keyboard& keyboard;
  Clock& clock;
  Printer& printer;
  Processes& processes;
  Sound& sound;
};

// The real console and keyboard on this terminal, system clock, the printer of the destination,
// real processes, the bell. Owns them all.
class TerminalPlatform {
 public:
  // destination and calibration as for makePrinter; silent turns the bell of tunes off.
  TerminalPlatform(const std::string& printerDestination, bool silent,
                   const PreviewCalibration& calibration = {});
  ~TerminalPlatform();
  Platform& platform() { return *platform_; }

 private:
  struct Backends;
  std::unique_ptr<Backends> backends_;
  std::unique_ptr<Platform> platform_;
};

}  // namespace qdn::platform
