// The steps of the mailing label program as the error screen numbers them ("ON LINE NUMBER"):
// the user's manual lists these. Each runs inside atStep (frame/step_location.hpp).
#pragma once

namespace qdn::cuslabel::step {

inline constexpr int criteriaForm = 1000;  // the two pages of criteria and their fields
inline constexpr int selection = 2000;     // the pass over the customer files
inline constexpr int sort = 2500;          // the sort of the work file by city or zip code
inline constexpr int printerCheck = 3000;  // the printer-readiness screen
inline constexpr int printing = 3500;      // the labels, from the set-up codes to the last one

}  // namespace qdn::cuslabel::step
