// Reading and writing a day's log through the line files of the platform: lines are taken
// whole, so a comma or a quote in a line is only a character of its value.
#include "records/day_log.hpp"

#include "frame/numbers.hpp"
#include "platform/directory.hpp"
#include "platform/file_checks.hpp"
#include "platform/line_file.hpp"
#include "platform/platform_error.hpp"
#include "records/invoice_record.hpp"

namespace qdn {

namespace {

// Labels as the form lays them out: the money of the day down the left, the counts and the
// costs of goods down the right.
constexpr std::array<LogField, formLines> fields{{
    {"$ MOVIE RENTALS :", LogKind::money},
    {"$ VCR RENTALS :", LogKind::money},
    {"$ MEMBERSHIP SALES :", LogKind::money},
    {"$(1) NEW (VCR'S-MOVIES) :", LogKind::money},
    {"$(2) USED (VCR'S-MOVIES):", LogKind::money},
    {"$(3) BLANK TAPE-ACCESSORIES :", LogKind::money},
    {"$(4) OTHER(CANDY,POPC,ETC.) :", LogKind::money},
    {"$(5) RENT-TO-OWN PAYMENTS:", LogKind::money},
    {"SALES TAX :", LogKind::money},
    {"TOTAL SALES :", LogKind::money},
    {"CASH AT START OF DAY:", LogKind::money},
    {"TOTAL CASH TO ACCOUNT FOR :", LogKind::money},
    {"REFUNDS/RETURNS:", LogKind::money},
    {"ADVERTISING/PROMOTIONS:", LogKind::money},
    {"FREIGHT/POSTAGE:", LogKind::money},
    {"MISCELLANEOUS:", LogKind::money},
    {"OPERATING SUPPLIES:", LogKind::money},
    {"TOTAL PAY OUTS :", LogKind::money},
    {"BANK DEPOSIT:", LogKind::money},
    {"CLOSING CASH:", LogKind::money},
    {"TOTAL CASH ACCOUNTED FOR :", LogKind::money},
    {"OVER/SHORT :", LogKind::money},
    {"TOTAL # OF MEMBERS ADDED :", LogKind::count},
    {"TOTAL # OF MOVIES ADDED:", LogKind::count},
    {"TOTAL # OF VCR'S ADDED:", LogKind::count},
    {"TOTAL # OF MOVIES RENTED :", LogKind::count},
    {"TOTAL # OF VCR'S RENTED :", LogKind::count},
    {"TOTAL # OF VCR TURNDOWNS:", LogKind::count},
    {"TOTAL # OF VCR RSVS MADE:", LogKind::count},
    {"TOTAL # OF MOVIE RSVS MD:", LogKind::count},
    {"TOTAL # OF CUST TRANS :", LogKind::count},
    {"TOTAL # OF BUSINESS VISITS:", LogKind::count},
    {"TOTAL # OF EMPL TRAIN MTGS:", LogKind::count},
    {"TOTAL # OF RENT-TO-OWN SALES:", LogKind::count},
    {"TOTAL # OF CALLS MADE:", LogKind::count},
    {"COGS (1A) NEW (VCR'S-MOVS) :", LogKind::money},
    {"COGS (2A) USED (VCR'S-MOVS):", LogKind::money},
    {"COGS (3A) BLANK TAPE-ACCSORS:", LogKind::money},
    {"COGS (4A) OTHER (CANDY,ETC.):", LogKind::money},
    {"COGS (5A) RENT-TO-OWN (50%):", LogKind::money},
}};

}  // namespace

std::span<const LogField> logFields() { return fields; }

const LogField& logField(int line) { return fields.at(static_cast<std::size_t>(line - 1)); }

std::string_view logLabel(int line) {
  // The view is cut from the right only, so "$(1) NEW (VCR'S-MOVIES) :" keeps its inner marks and
  // loses the colon, then the blank. It points into the constant table and stays valid after the
  // call.
  std::string_view text = logField(line).formText;
  while (!text.empty() && (text.back() == ':' || text.back() == ' ')) text.remove_suffix(1);
  return text;
}

LogValues emptyLog() {
  LogValues values;
  values.fill("0");
  // fill() also reached the unused entry 0. Clearing it matches what logValuesFrom leaves there,
  // so a new log and a loaded one with the same lines compare equal as whole arrays.
  values[0].clear();
  return values;
}

double logNumber(const LogValues& values, int i) {
  // The index is not checked here: the caller must keep i within 1 to 50.
  return textToNumber(values[static_cast<std::size_t>(i)]);
}

std::string logFileName(const HandOverState& state, std::string_view dateText) {
  // Loading, saving, removing and readDayLog all take the path from here, so they agree on the
  // file of a day.
  return dayFileName(state.dataDirectory, dateText, ".LOG");
}

std::optional<LogValues> loadLog(const HandOverState& state, std::string_view dateText) {
  std::string path = logFileName(state, dateText);
  std::string bytes;
  try {
    bytes = platform::readWholeFile(path);
  } catch (const platform::PlatformError& error) {
    // Only a missing file means a day without a log. If other failures also gave nullopt, a caller
    // could take the day as new and save zeros over figures that exist.
    if (error.failure() != platform::Failure::fileNotFound) throw;
    return std::nullopt;
  }
  // Only the number of lines is judged, not their text: 49 lines fail, 50 or more pass, whatever
  // they say.
  std::optional<LogValues> values = logValuesFrom(bytes);
  // Reached only after the bytes were read in full, so a failed read never deletes a log. A caller
  // that must leave the file alone uses readDayLog.
  if (!values) platform::deleteFile(path);
  return values;
}

void saveLog(const HandOverState& state, std::string_view dateText, const LogValues& values) {
  // Starting at entry 1 makes values[1] the first line. With entry 0 written as well, each figure
  // would come back one line lower on the next load. Lines past the 50th in an older file are not
  // carried over.
  platform::writeLines(logFileName(state, dateText),
                       std::vector<std::string>(values.begin() + 1, values.end()));
}

void removeLog(const HandOverState& state, std::string_view dateText) {
  platform::deleteFile(logFileName(state, dateText));
}

DayLog readDayLog(const HandOverState& state, std::string_view dateText) {
  std::string bytes;
  try {
    bytes = platform::readWholeFile(logFileName(state, dateText));
  } catch (const platform::PlatformError& error) {
    // Unlike loadLog, this turns every PlatformError into a result. The values stay empty strings,
    // which logNumber reads as 0, so a caller must look at found before using them.
    bool missing = error.failure() == platform::Failure::fileNotFound;
    return {missing ? DayLog::Found::none : DayLog::Found::notAFile, {}};
  }
  std::optional<LogValues> values = logValuesFrom(bytes);
  // The short file stays on disk.
  if (!values) return {DayLog::Found::tooShort, {}};
  return {DayLog::Found::log, *values};
}

}  // namespace qdn
