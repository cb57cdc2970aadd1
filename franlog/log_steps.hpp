// The steps of FRANLOG as the error screen numbers them ("ON LINE NUMBER"). Each runs inside
// atStep (frame/step_location.hpp).
#pragma once

namespace qdn::franlog::step {

inline constexpr int menu = 1000;      // the FRANCHISE REPORTS MENU
inline constexpr int datePrompt = 1500;
inline constexpr int dayFigures = 2000;  // reading the day's invoice file
inline constexpr int logFile = 2500;     // loading, saving or removing a log
inline constexpr int form = 3000;        // the 40-figure form
inline constexpr int listing = 4000;     // the directory listings
inline constexpr int periodicReports = 5000;

}  // namespace qdn::franlog::step
