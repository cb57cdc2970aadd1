// The reader's screen: the frame's border rows 1 and 22 around 20 rows of the page, row 23 for
// what just happened, row 24 for questions, row 25 for "page N of M" and the keys. Bold print
// is bright white, underlined print the console's underline attribute (a colour on a colour
// display: a cell of this console has colours, not an underline), a text found is reversed.
#include "tools/menu/report_viewer.hpp"

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "frame/error.hpp"
#include "frame/error_screen.hpp"
#include "frame/printer_words.hpp"
#include "frame/screen_frame.hpp"
#include "platform/mapped_file.hpp"
#include "platform/platform_error.hpp"
#include "tools/menu/reader_keys.hpp"
#include "tools/menu/report_again.hpp"
#include "tools/menu/report_reader.hpp"

namespace qdn {

namespace {

using namespace reader;
using platform::Key;

constexpr int firstRow = 2;
constexpr int shownRows = 20;
constexpr int width = platform::Console::columns;
constexpr int panStep = 10;

struct Place {
  int page = 1;
  int top = 0;   // the page's line on the first row
  int left = 0;  // the line's column in column 1
  std::optional<FoundText> found;
  std::string searched;
  std::string note;  // row 23
};

class Reader {
 public:
  Reader(ProgramContext& context, const ReaderSetting& setting, const platform::ShelfEntry& entry)
      : context_(context),
        setting_(setting),
        entry_(entry),
        job_(platform::shelfFile(setting.shelf, entry.stem, "prn")),
        pages_(job_.bytes()) {}
  void run();

 private:
  void draw();
  void drawLine(int row, const ReaderLine* line);
  bool act(const Key& key);
  void toPage(int page, int top = 0);
  void scroll(int lines);
  void pan(int columns);
  void goTo();
  void find(bool again);
  void printIt();
  void writePdf();
  int lastTop() {
    return std::max(0, static_cast<int>(pages_.page(place_.page).lines.size()) - shownRows);
  }
  int lastLeft() {
    int widest = static_cast<int>(pages_.page(place_.page).widest);
    return std::max(0, (widest - width + panStep - 1) / panStep * panStep);
  }

  ProgramContext& context_;
  const ReaderSetting& setting_;
  const platform::ShelfEntry& entry_;
  platform::MappedFile job_;  // the kept bytes, read as the pages shown need them
  ReportReader pages_;
  Place place_;
};

// Paper's look on the console: grey print, bold bright white; underlined print the attribute
// a monochrome adapter underlines (1), which a colour one shows in a colour of its own (cyan
// here, as blue on black is hard to read).
std::uint8_t attributeOf(const ProgramContext& context, char look) {
  bool colour = context.state.displayType == colourDisplay;
  std::uint8_t underline = colour ? platform::attributeOf(3, 0) : platform::attributeOf(1, 0);
  switch (look) {
    case ReaderLine::bold: return platform::attributeOf(15, 0);
    case ReaderLine::underline: return underline;
    case ReaderLine::boldUnderline: return static_cast<std::uint8_t>(underline | 0x08);
    default: return platform::attributeOf(7, 0);
  }
}

void Reader::run() {
  showFrame(context_, entry_.program + " - " + entry_.title.substr(0, 50), 2);
  for (;;) {
    draw();
    Key key = context_.keyboard().wait();
    if (isEscape(key)) return;
    if (!act(key)) beep(context_);
  }
}

void Reader::drawLine(int row, const ReaderLine* line) {
  platform::Console& console = context_.console();
  console.clearRect(row, 1, row, width, attributeOf(context_, ReaderLine::plain));
  if (line == nullptr) return;
  int lineNumber = place_.top + row - firstRow;
  for (int c = 0; c < width; ++c) {
    std::size_t at = static_cast<std::size_t>(place_.left + c);
    if (at >= line->text.size()) break;
    std::uint8_t attribute = attributeOf(context_, line->looks[at]);
    const std::optional<FoundText>& f = place_.found;
    if (f && f->page == place_.page && f->line == lineNumber && static_cast<int>(at) >= f->column &&
        static_cast<int>(at) < f->column + static_cast<int>(place_.searched.size()))
      attribute = reversed(attribute);
    console.writeCells(row, c + 1, std::string_view(line->text).substr(at, 1), attribute);
  }
}

void Reader::draw() {
  const ReaderPage& page = pages_.page(place_.page);
  for (int r = 0; r < shownRows; ++r) {
    std::size_t line = static_cast<std::size_t>(place_.top + r);
    drawLine(firstRow + r, line < page.lines.size() ? &page.lines[line] : nullptr);
  }
  writeRow(context_, 23, place_.note, 2);
  std::string status =
      "page " + std::to_string(place_.page) + " of " + std::to_string(pages_.pages());
  status.resize(18, ' ');
  writeRow(context_, 25,
           status + "PgUp PgDn \x18\x19 \x1b\x1a Home End G go / find N next P print X PDF Esc", 8);
}

bool Reader::act(const Key& key) {
  place_.note.clear();
  if (key.extended()) {
    switch (key.code) {
      case pageDownCode:
      case pageUpCode: {
        int page = place_.page + (key.code == pageDownCode ? 1 : -1);
        if (page < 1 || page > pages_.pages()) return false;
        toPage(page);
        return true;
      }
      case downCode: scroll(1); return true;
      case upCode: scroll(-1); return true;
      case rightCode: pan(panStep); return true;
      case leftCode: pan(-panStep); return true;
      case homeCode: place_.left = 0; return true;
      case endCode: place_.left = lastLeft(); return true;
      default: return false;
    }
  }
  char c = static_cast<char>(key.character);
  switch (c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c) {
    case 'G': goTo(); return true;
    case '/': find(false); return true;
    case 'N': find(true); return true;
    case 'P': printIt(); return true;
    case 'X': writePdf(); return true;
    default: return false;
  }
}

void Reader::toPage(int page, int top) {
  place_.page = std::clamp(page, 1, pages_.pages());
  place_.top = std::clamp(top, 0, lastTop());
  place_.left = std::min(place_.left, lastLeft());
}

// Past the last line of a page is the top of the next; before the first, the foot of the one
// before.
void Reader::scroll(int lines) {
  int top = place_.top + lines;
  if (top > lastTop() && place_.page < pages_.pages()) return toPage(place_.page + 1);
  if (top < 0 && place_.page > 1) {
    toPage(place_.page - 1);
    place_.top = lastTop();
    return;
  }
  place_.top = std::clamp(top, 0, lastTop());
}

void Reader::pan(int columns) { place_.left = std::clamp(place_.left + columns, 0, lastLeft()); }

void Reader::goTo() {
  std::optional<std::string> typed = askLine(context_, "Go to page: ", 6);
  if (!typed || typed->empty()) return;
  int page = 0;
  bool digits = typed->find_first_not_of("0123456789") == std::string::npos;
  for (char c : *typed) page = digits ? page * 10 + (c - '0') : 0;
  if (page < 1 || page > pages_.pages()) {
    place_.note = "There is no page \"" + *typed + "\"";
    return;
  }
  toPage(page);
}

// "/" asks for the text and looks from the top of the screen on; N looks on after the last
// place found.
void Reader::find(bool again) {
  if (!again || place_.searched.empty()) {
    std::optional<std::string> typed = askLine(context_, "Find: ", 60);
    if (!typed || typed->empty()) return;
    place_.searched = *typed;
    place_.found.reset();
  }
  FoundText after = place_.found ? *place_.found : FoundText{place_.page, place_.top, -1};
  std::optional<FoundText> found = pages_.find(place_.searched, after);
  if (!found) {
    place_.note = "\"" + place_.searched + "\" is not found after this";
    return;
  }
  place_.found = found;
  if (found->page != place_.page || found->line < place_.top ||
      found->line >= place_.top + shownRows)
    toPage(found->page, found->line);
  if (found->column < place_.left || found->column >= place_.left + width)
    place_.left = std::min(found->column / panStep * panStep, lastLeft());
  place_.note = "Found on page " + std::to_string(found->page);
}

// A failure is the error screen, as it is for a report; the reader is drawn again after it.
void Reader::printIt() {
  std::string words = printerInWords(context_.state.station.printerDestination);
  if (!askYes(context_, "Print this report again on " + words.substr(0, 40) + "?")) return;
  try {
    printAgain(context_, job_.bytes());
    place_.note = "Printed again: " + words;
  } catch (const platform::PlatformError& failure) {
    onError(context_, toProgramError(failure), 1);
    showFrame(context_, entry_.program + " - " + entry_.title.substr(0, 50), 2);
  }
}

void Reader::writePdf() {
  try {
    place_.note = "PDF: " + pdfBeside(setting_.shelf, entry_, setting_.renderer);
  } catch (const std::invalid_argument& missing) {
    place_.note = "No PDF: " + std::string(missing.what());
  } catch (const platform::PlatformError& failure) {
    onError(context_, toProgramError(failure), 1);
    showFrame(context_, entry_.program + " - " + entry_.title.substr(0, 50), 2);
  }
}

}  // namespace

void readShelvedReport(ProgramContext& context, const ReaderSetting& setting,
                       const platform::ShelfEntry& entry) {
  Reader reader(context, setting, entry);
  reader.run();
}

}  // namespace qdn
