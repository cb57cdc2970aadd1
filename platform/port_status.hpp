// The status byte of a PC parallel port (as the lp driver's LPGETSTATUS reports it) and the
// failure it shows, so a printer that is plainly not ready fails before any byte is sent.
#pragma once

#include <optional>

#include "platform/platform_error.hpp"

namespace qdn::platform {

// Bits of the status byte: the error and busy lines are active low.
inline constexpr int portNotError = 0x08;
inline constexpr int portSelected = 0x10;
inline constexpr int portPaperOut = 0x20;

// Paper out, then off line (a timeout to the program), then a fault; nullopt when ready.
std::optional<Failure> portStatusFailure(int status);

}  // namespace qdn::platform
