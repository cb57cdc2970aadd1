// The listings read the data directory itself, where the logs and invoices are, and lay the
// names out six to a row in cells of 13 columns.
#include "franlog/day_listings.hpp"

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <tuple>

#include "frame/control_flow.hpp"
#include "frame/key_answers.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"
#include "frame/video.hpp"
#include "franlog/log_steps.hpp"
#include "platform/directory.hpp"

namespace qdn::franlog {

namespace {

// Turns the data directory into one screen of names. Each listing runs through listDayFiles, which
// draws the frame, has showNames lay out what listingOrder sorted and cut, and then holds the
// screen until Enter. The grid depends on these numbers: rows 5 to 21 hold the 102 names of
// listedNames, and six cells of 13 fill 78 of the 80 columns, so a change to one needs the others
// checked. The hand-over to the reports shares only the frame and leaves the program instead of
// waiting.
constexpr int namesPerRow = 6, cellWidth = 13, firstNameRow = 5;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// (year, month, day) of a day file's name, or none.
std::optional<std::tuple<int, int, int>> dayOf(const std::string& name) {
  // The length is tested first, so that the fixed positions read here and below exist. Whatever
  // follows the eighth character is not looked at.
  if (name.size() < 8 || name[2] != '-' || name[5] != '-') return std::nullopt;
  for (std::size_t i : {0, 1, 3, 4, 6, 7})
    if (!isDigit(name[i])) return std::nullopt;
  auto two = [&](std::size_t at) { return (name[at] - '0') * 10 + (name[at + 1] - '0'); };
  int yy = two(6);
  // "03-07-98.LOG" gives (1998, 3, 7). With the year in front, the tuples compare in calendar
  // order, which the names themselves would not.
  return std::tuple{yy < 50 ? 2000 + yy : 1900 + yy, two(0), two(3)};
}

bool listedBefore(const std::string& a, const std::string& b) {
  auto dayA = dayOf(a), dayB = dayOf(b);
  if (dayA.has_value() != dayB.has_value()) return !dayA.has_value();
  if (dayA && *dayA != *dayB) return *dayA < *dayB;
  // Two names of the same day, or two undated ones, are ordered by their whole text, which keeps
  // the order strict, as std::sort requires.
  return a < b;
}

std::string directoryShown(const std::string& dataDirectory, std::size_t room) {
  std::string path = std::filesystem::absolute(dataDirectory.empty() ? "." : dataDirectory)
                         .lexically_normal()
                         .string();
  if (path.size() <= room) return path;
  // Keeps the end of the path, its most telling part. room must be at least 3, since the
  // subtraction is unsigned; with 120 files showNames passes 80 - 11 - 13 = 56, leaving 53
  // characters after the dots.
  return "..." + path.substr(path.size() - (room - 3));
}

void showNames(ProgramContext& context, const std::vector<std::string>& all) {
  std::vector<std::string> names = listingOrder(all);
  // Counts every file found, not just those shown, so it can exceed 102.
  std::string count = "   FILES: " + std::to_string(all.size());
  std::string lead = "DIRECTORY: ";
  writeAt(context, 3, 1,
          lead + directoryShown(context.state.dataDirectory, 80 - lead.size() - count.size()) +
              count,
          1);
  if (all.size() > listedNames) writeAt(context, 4, 1, "ONLY THE LATEST 102 ARE SHOWN", 1);
  if (names.empty()) writeAt(context, firstNameRow, 1, "NO FILES FOUND", 1);
  for (std::size_t k = 0; k < names.size(); ++k) {
    int row = firstNameRow + static_cast<int>(k) / namesPerRow;
    // Name k = 7 goes to row 6, column 14. Names are cut to 12 characters below, so a blank column
    // always parts two cells.
    int column = 1 + static_cast<int>(k) % namesPerRow * cellWidth;
    writeScreenText(context, 0, names[k].substr(0, cellWidth - 1), row, column,
                    pairAttribute(context, 1));
  }
}

void showExitPrompt(ProgramContext& context) {
  writeAt(context, 24, 1, "Press [ENTER] to exit...", 1);
  // The background is taken from the current attribute, so that only the foreground changes for
  // the one character and for what follows it.
  int background = (context.console().attribute() >> 4) & 7;
  context.console().setColour(31, background);
  context.console().write("\xdb");
  context.console().setColour(15, background);
}

void listDayFiles(ProgramContext& context, std::string_view title, const std::string& pattern) {
  atStep(context, step::listing, [&] {
    showFrame(context, title, 2);
    showNames(context, platform::listFiles(context.state.dataDirectory, pattern));
    showExitPrompt(context);
    waitForEnter(context);
  });
}

}  // namespace

std::vector<std::string> listingOrder(std::vector<std::string> names) {
  std::sort(names.begin(), names.end(), listedBefore);
  // Cut from the front after sorting, so undated names go first and then the oldest days: of 110
  // names the first 8 are dropped.
  if (names.size() > listedNames)
    names.erase(names.begin(), names.end() - static_cast<std::ptrdiff_t>(listedNames));
  return names;
}

void listLogFiles(ProgramContext& context) {
  listDayFiles(context, "DIRECTORY OF DAILY LOG FILES ON HARD DISK", "*.LOG");
}

void listInvoiceFiles(ProgramContext& context) {
  listDayFiles(context, "DIRECTORY OF INVOICE FILES ON HARD DISK", "*.INV");
}

void startPeriodicReports(ProgramContext& context) {
  atStep(context, step::periodicReports, [&] {
    showFrame(context, "PROCEEDING TO PRINT MONTHLY & WEEKLY REPORTS MENU", 4);
    StartNextProgram next{context.state.programDirectory, "FRANPRNT.EXE"};
    setSlotForExit(context.state, next.changes, 42, "");
    startNextProgram(context, next);
  });
  // Reached only if startNextProgram comes back; a [[noreturn]] function must not return, so it
  // throws instead.
  throw std::logic_error("the periodic reports were not started");
}

}  // namespace qdn::franlog
