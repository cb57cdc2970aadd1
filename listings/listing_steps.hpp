// The steps of the listings as the error screen numbers them ("ON LINE NUMBER"). Each runs
// inside atStep (frame/step_location.hpp).
#pragma once

namespace qdn::listings::step {

inline constexpr int criteriaPages = 1000;  // the two criteria pages and their fields
inline constexpr int printerCheck = 3000;   // the printer-readiness screen
inline constexpr int printing = 3500;       // the listing, from the set-up codes to the last line

}  // namespace qdn::listings::step
