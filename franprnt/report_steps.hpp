// The steps of FRANPRNT as the error screen numbers them ("ON LINE NUMBER"). Each runs inside
// atStep (frame/step_location.hpp).
#pragma once

namespace qdn::franprnt::step {

inline constexpr int menu = 1000;          // the reports menu
inline constexpr int form = 2000;          // the week's or the month's form
inline constexpr int readingLogs = 3000;   // the day logs of the period
inline constexpr int printerCheck = 3500;  // the printer-readiness screen
inline constexpr int printing = 4000;      // the report, from the set-up codes to the last line

}  // namespace qdn::franprnt::step
