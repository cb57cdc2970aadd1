/*
 * Turns the command line into a settings path, the settings into a station's state, and that state
 * into the store which runChecks examines as of today. Findings go to out, while whatever keeps
 * the checks from running goes to err, so the two outcomes differ in stream as well as in exit
 * status.
 */
#include "look/check_command.hpp"

#include <cstdio>
#include <exception>
#include <stdexcept>

#include "frame/settings.hpp"
#include "look/checks.hpp"
#include "platform/clock.hpp"
#include "platform/file_facts.hpp"

namespace qdn::look {

namespace {

constexpr int allWell = 0, faultFound = 1, couldNotRun = 2;

const char* usage = "usage: look --check [--settings FILE]";

}  // namespace

Store storeOf(const HandOverState& state, const std::string& todayText) {
  return {state.dataDirectory,
          state.sortDirectory,
          state.programDirectory,
          state.station.settingsFile,
          state.station.printerDestination,
          todayText};
}

std::string systemToday() {
  platform::DateTime now = platform::SystemClock().now();
  char text[16];
  // Pads with zeros to ten characters, so 3 July 2024 gives "07-03-2024".
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", now.month, now.day, now.year);
  return text;
}

int runCheckCommand(const std::vector<std::string>& arguments, std::ostream& out,
                    std::ostream& err) {
  std::string path;
  if (arguments.size() == 3 && arguments[0] == checkOption && arguments[1] == "--settings") {
    path = arguments[2];
  } else if (arguments.size() == 1 && arguments[0] == checkOption) {
    path = developmentSettingsPath();
  } else {
    err << usage << "\n";
    return couldNotRun;
  }
  // An empty path skips both this test and the reading below, leaving the checks to run on a
  // default Settings.
  if (!path.empty() && !platform::fileFacts(path).exists) {
    err << "look: no settings file " << path << "\n";
    return couldNotRun;
  }
  Settings settings;
  try {
    // invalid_argument derives from std::exception, so its handler must stay first; otherwise
    // malformed settings would end as a fault found.
    if (!path.empty()) settings = readSettings(path);
  } catch (const std::invalid_argument& malformed) {
    err << "look: " << malformed.what() << "\n";
    return couldNotRun;
  } catch (const std::exception& refused) {
    // A settings file the programs refuse is a finding of its own; the store behind it is
    // not known.
    out << lineText({Mark::fault, path, "", std::string(refused.what())}) << "\n";
    return faultFound;
  }
  try {
    // The whole list is gathered before its first line is written, so a throw from runChecks
    // leaves no partial list on out.
    CheckLines lines = runChecks(storeOf(stationState(settings), systemToday()));
    for (const CheckLine& line : lines) out << lineText(line) << "\n";
    out.flush();
    return worstMark(lines) == Mark::fault ? faultFound : allWell;
  } catch (const std::exception& failure) {
    err << "look: " << failure.what() << "\n";
    return couldNotRun;
  }
}

}  // namespace qdn::look
