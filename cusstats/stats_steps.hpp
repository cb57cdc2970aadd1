// The steps of the customer statistics program as the error screen numbers them ("ON LINE
// NUMBER"). Each runs inside atStep (frame/step_location.hpp).
#pragma once

namespace qdn::cusstats::step {

inline constexpr int criteriaForm = 1000;  // the two pages of criteria and their fields
inline constexpr int selection = 2000;     // the pass over the customer files
inline constexpr int sort = 2500;          // the sort of the ranking keys, largest first
inline constexpr int printerCheck = 3000;  // the printer-readiness screen
inline constexpr int printing = 3500;      // the five reports, from the set-up codes on

}  // namespace qdn::cusstats::step
