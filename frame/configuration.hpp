// The store's configuration files, loaded into the hand-over state as the menu side does:
// COMPANY.DTA, DAILY.DTA, PRICES.DTA and OPTIONS.DTA from dataDirectory, in that order.
#pragma once

#include "frame/hand_over_state.hpp"

namespace qdn {

// Throws ProgramError 53 (file missing) or 62 (fewer items than listed) naming the file; the
// members are then filled up to the last item read.
void loadConfiguration(HandOverState& state);

void loadCompany(HandOverState& state);
void loadDaily(HandOverState& state);
void loadPrices(HandOverState& state);
void loadOptions(HandOverState& state);

}  // namespace qdn
