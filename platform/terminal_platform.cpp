// The platform of a program run on a terminal: every real backend, owned here. The printer is
// made first, so that a bad destination is reported before the screen is taken over.
#include <memory>
#include <string>

#include "platform/platform.hpp"
#include "platform/terminal_console.hpp"
#include "platform/terminal_keyboard.hpp"

namespace qdn::platform {

struct TerminalPlatform::Backends {
  Backends(const std::string& printerDestination, bool silent,
           const PreviewCalibration& calibration)
      : printer(makePrinter(printerDestination, calibration)), keyboard(console), sound(silent) {}

  std::unique_ptr<Printer> printer;
  TerminalConsole console;
  TerminalKeyboard keyboard;
  SystemClock clock;
  PosixProcesses processes;
  BellSound sound;
};

TerminalPlatform::TerminalPlatform(const std::string& printerDestination, bool silent,
                                   const PreviewCalibration& calibration)
    : backends_(std::make_unique<Backends>(printerDestination, silent, calibration)) {
  Backends& b = *backends_;
  b.keyboard.setBeforeWait([&console = b.console] { console.present(); });
  platform_ = std::make_unique<Platform>(
      Platform{b.console, b.keyboard, b.clock, *b.printer, b.processes, b.sound});
}

TerminalPlatform::~TerminalPlatform() = default;

}  // namespace qdn::platform
