// The steps of the item editor as the error screen numbers them ("ON LINE NUMBER"). Each runs
// inside atStep (frame/step_location.hpp).
#pragma once

namespace qdn::merch::step {

inline constexpr int menu = 1000;        // the menu and its counts
inline constexpr int password = 1500;    // the password dialog
inline constexpr int addItem = 2000;     // the search for a cell, the new-number prompt, the form
inline constexpr int editItem = 3000;    // the number prompt and the form of an existing item
inline constexpr int removeItem = 4000;  // the number prompt, the confirmation, the removal

}  // namespace qdn::merch::step
