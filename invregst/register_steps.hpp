// The steps of the invoice register as the error screen numbers them ("ON LINE NUMBER"). Each
// runs inside atStep (frame/step_location.hpp).
#pragma once

namespace qdn::invregst::step {

inline constexpr int criteriaForm = 1000;  // the form and the day's file it opens
inline constexpr int printerCheck = 3000;  // the printer-readiness screen
inline constexpr int printing = 3500;      // the printout, from the reset line to the last block
inline constexpr int screenView = 4000;    // the invoices one at a time on the screen

}  // namespace qdn::invregst::step
