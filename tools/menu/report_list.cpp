// The list's screen: the heading on row 2, 19 jobs on rows 3 to 21, the chosen one reversed;
// row 23 for what just happened, row 24 for the question of Del, row 25 for the keys.
#include "tools/menu/report_list.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/program_runner.hpp"
#include "frame/screen_frame.hpp"
#include "platform/platform_error.hpp"
#include "tools/menu/reader_keys.hpp"
#include "tools/menu/report_viewer.hpp"

namespace qdn {

namespace {

using namespace reader;
using platform::Key;
using platform::ShelfEntry;

constexpr int headingRow = 2;
constexpr int firstRow = 3;
constexpr int shownRows = 19;
constexpr std::string_view title = "REPORTS ON THE SHELF";

// Cuts as well as fills: a text longer than length loses its end, which keeps the columns aligned.
std::string padded(std::string text, std::size_t length) {
  text.resize(length, ' ');
  return text;
}

// Row 23 for the chosen job: where it came from and went.
std::string detailsOf(const ShelfEntry& entry) {
  return "Station " + entry.station + ", " + std::to_string(entry.bytes) + " bytes, to " +
         entry.destination;
}

// The list on the screen: run draws, waits for a key and passes it to act, which moves the choice,
// opens a job or removes one. Reading and removing load the shelf again, since other stations may
// change it too. After load, chosen_ is a valid index, or 0 in an empty list, and choose keeps it
// within the 19 rows that start at first_.
class ReportList {
 public:
  ReportList(ProgramContext& context, std::string renderer)
      : context_(context), setting_{context.state.station.reportShelf, std::move(renderer)} {}
  void run();

 private:
  void load();
  void draw();
  bool act(const Key& key);
  void choose(int index);
  void remove();
  void read(const ShelfEntry& entry);
  // Needs a list that is not empty; draw and act test for that before they call it or anything
  // that uses it.
  const ShelfEntry& chosenEntry() const { return entries_[static_cast<std::size_t>(chosen_)]; }

  ProgramContext& context_;
  ReaderSetting setting_;
  std::vector<ShelfEntry> entries_;
  int chosen_ = 0;
  int first_ = 0;  // the entry on the first row
  // The message for row 23. While it is empty the row shows the details of the chosen job; act
  // clears it at the next key.
  std::string note_;
};

void ReportList::load() {
  entries_.clear();
  if (setting_.shelf.empty()) {
    note_ = "No report shelf: set report_shelf = DIRECTORY in the settings.";
    return;
  }
  try {
    entries_ = platform::readShelf(setting_.shelf);
  } catch (const platform::PlatformError& failure) {
    note_ = "The shelf cannot be read: " + std::string(failure.what());
  }
  // Written only when there is no note yet, so "Removed ..." stays visible after the last job is
  // gone.
  if (entries_.empty() && note_.empty()) note_ = "No reports on the shelf " + setting_.shelf;
  // The list may have become shorter: with the last of 30 jobs removed, index 29 is brought back
  // to 28.
  choose(chosen_);
}

void ReportList::draw() {
  writeRow(context_, headingRow,
           "Date       Time  Program  Title                              Pages Ended", 2);
  for (int r = 0; r < shownRows; ++r) {
    int index = first_ + r;
    std::string line = index < static_cast<int>(entries_.size())
                           ? reportListLine(entries_[static_cast<std::size_t>(index)])
                           : "";
    writeRow(context_, firstRow + r, line, 1);
    // In an empty list chosen_ is still 0, so without the second test the blank first row would be
    // reversed.
    if (index == chosen_ && !entries_.empty())
      context_.console().writeCells(firstRow + r, 1, padded(line, 80),
                                    reversed(pairAttribute(context_, 1)));
  }
  writeRow(context_, 23, note_.empty() && !entries_.empty() ? detailsOf(chosenEntry()) : note_, 2);
  writeRow(context_, 25, "\x18\x19 PgUp PgDn choose   Enter read   Del remove   Esc menu", 8);
}

// Limits the index to the list and moves the window only as far as needed. With 30 jobs and the
// first one chosen, PgDn asks for 19, and first_ becomes 19 - 19 + 1 = 1, which puts the choice on
// the bottom row. In an empty list last is -1 and the index becomes 0.
void ReportList::choose(int index) {
  int last = static_cast<int>(entries_.size()) - 1;
  chosen_ = std::clamp(index, 0, std::max(last, 0));
  if (chosen_ < first_) first_ = chosen_;
  if (chosen_ >= first_ + shownRows) first_ = chosen_ - shownRows + 1;
}

// A job another station has just removed cannot be read: the list says so and is read again.
void ReportList::read(const ShelfEntry& entry) {
  try {
    readShelvedReport(context_, setting_, entry);
  } catch (const platform::PlatformError& failure) {
    note_ = "Not read: " + std::string(failure.what());
  }
  // The reader has used the screen, so the frame is drawn again before the list.
  showFrame(context_, title, 2);
  // The outcome of the reading is set aside while load runs with an empty note, then put back, so
  // that it is what row 23 shows. From load on, entry no longer refers to a valid job, as entries_
  // is refilled.
  std::string note = std::move(note_);
  note_.clear();
  load();
  note_ = std::move(note);
}

void ReportList::remove() {
  const ShelfEntry& entry = chosenEntry();
  std::string line = reportListLine(entry);
  // The first 50 characters are the date, the time, the program and 24 characters of the title.
  // With the words around them the question takes 64 columns, so "(Y/N)" is not cut off.
  if (!askYes(context_, "Remove " + line.substr(0, 50) + "?")) return;
  try {
    platform::removeShelved(setting_.shelf, entry.stem);
    note_ = "Removed " + entry.stem;
  } catch (const platform::PlatformError& failure) {
    note_ = "Not removed: " + std::string(failure.what());
  }
  // Comes last, because entry refers into entries_, which load clears; the notes above still need
  // its stem.
  load();
}

// Returns false for a key that has no use here, at which run beeps. Enter is a plain key and is
// therefore tested before the extended ones.
bool ReportList::act(const Key& key) {
  note_.clear();
  // Nothing can be chosen in an empty list, and chosenEntry would index past its end.
  if (entries_.empty()) return false;
  if (isEnter(key)) {
    read(chosenEntry());
    return true;
  }
  if (!key.extended()) return false;
  switch (key.code) {
    case downCode: choose(chosen_ + 1); return true;
    case upCode: choose(chosen_ - 1); return true;
    case pageDownCode: choose(chosen_ + shownRows); return true;
    case pageUpCode: choose(chosen_ - shownRows); return true;
    case deleteCode: remove(); return true;
    default: return false;
  }
}

void ReportList::run() {
  showFrame(context_, title, 2);
  load();
  for (;;) {
    draw();
    Key key = context_.keyboard().wait();
    if (isEscape(key)) return;
    if (!act(key)) beep(context_);
  }
}

}  // namespace

// Fixed widths put each value under its heading: 16 characters for date and time, 8 for the
// program, 34 for the title and 5 for the pages, with a blank between, so that the ending starts
// at column 68.
std::string reportListLine(const ShelfEntry& entry) {
  const platform::DateTime& w = entry.when;
  char when[24];
  // The remainders hold each number to its width, so a normal date fills 16 characters.
  std::snprintf(when, sizeof when, "%02d-%02d-%04d %02d:%02d", w.month % 100, w.day % 100,
                w.year % 10000, w.hour % 100, w.minute % 100);
  char pages[16];
  // The cap keeps the number within its five columns.
  std::snprintf(pages, sizeof pages, "%5d", std::min(entry.pages, 99999));
  return std::string(when) + " " + padded(entry.program, 8) + " " + padded(entry.title, 34) + " " +
         pages + " " + entry.ended;
}

void runReportList(ProgramContext& context, const std::string& renderer) {
  ReportList list(context, renderer);
  list.run();
}

int runReportListAlone(ProgramContext& context) {
  return runProgram(context, [](ProgramContext& c) {
    runReportList(c);
    // Esc in the list only returns from it; this ends the program with status 0, as Esc does in
    // the menu.
    throw EndProgram{0};
  });
}

}  // namespace qdn
