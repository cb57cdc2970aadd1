// The franchise log of one business day, MM-DD-YY.LOG in the data directory: 50 lines of
// decimal text, each ended CR LF. Lines 1 to 40 are the figures of the day's form, 41 to 50
// are reserved. Values are kept as the text they were written or typed in ("12." stays), and
// read as numbers only where a figure is shown or summed. The daily log keeps these files; the
// franchise reports only read them.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/hand_over_state.hpp"

namespace qdn {

inline constexpr int logLines = 50;
inline constexpr int formLines = 40;

// Line i of the log is values[i], i = 1..50; values[0] is not used.
using LogValues = std::array<std::string, logLines + 1>;

// What a figure of the log counts: money with two decimals, or a whole number.
enum class LogKind { money, count };

struct LogField {
  std::string_view formText;  // as the day's form shows it, its colon included
  LogKind kind;
};

// The 40 figures of a day, line i at entry i - 1.
std::span<const LogField> logFields();
const LogField& logField(int line);
// The figure's name without the form's colon: "$ MOVIE RENTALS".
std::string_view logLabel(int line);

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

// A day's log as a reader that changes nothing finds it: a log too short to be one, or anything
// in its place that cannot be read as a file, is left where it is and said to be unreadable.
struct DayLog {
  enum class Found { log, none, tooShort, notAFile };
  Found found = Found::none;
  LogValues values{};  // when found is log
};
DayLog readDayLog(const HandOverState& state, std::string_view dateText);

}  // namespace qdn
