// The franchise log of one business day, MM-DD-YY.LOG in the data directory: 50 lines of
// decimal text, each ended CR LF. Lines 1 to 40 are the figures of the day's form, 41 to 50
// are reserved. Values are kept as the text they were written or typed in ("12." stays), and
// read as numbers only where a figure is shown or summed.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/hand_over_state.hpp"

namespace qdn::franlog {

inline constexpr int logLines = 50;
inline constexpr int formLines = 40;

// Line i of the log is values[i], i = 1..50; values[0] is not used.
using LogValues = std::array<std::string, logLines + 1>;

// A new day: every line "0".
LogValues emptyLog();
// Line i as a number; an empty line reads 0.
double logNumber(const LogValues& values, int i);

std::string logFileName(const HandOverState& state, std::string_view dateText);

// The first 50 lines of a log's bytes as values, whatever follows them; nullopt when there are
// fewer. Pure, so that any bytes can be tried on it.
std::optional<LogValues> logValuesFrom(std::string_view bytes);
// The day's log, or nullopt when there is none. A log of fewer than 50 lines is taken as
// none and deleted, so the day can be made again. Other file errors throw PlatformError.
std::optional<LogValues> loadLog(const HandOverState& state, std::string_view dateText);
// Replaces the log whole: the old one stays as it was when the write fails.
void saveLog(const HandOverState& state, std::string_view dateText, const LogValues& values);
void removeLog(const HandOverState& state, std::string_view dateText);

}  // namespace qdn::franlog
