// The interpreter is a small state machine over the bytes: the printer's modes, where the print
// head stands, and the page being filled. The carriage moves in steps of 1/120 in, as a
// dot-matrix printer's does: a cell is 12 steps at 10 cpi and 7 condensed, so columns add up
// exactly and 80 cells fill the 8-in carriage with no rounding. Vertical motion is in points.
#include <algorithm>
#include <utility>

#include "platform/print_pages.hpp"

namespace qdn::platform {

namespace {

constexpr unsigned char esc = 27;
constexpr int normalSteps = 12;
constexpr int condensedSteps = 7;
constexpr double stepsPerPoint = 120.0 / 72.0;
// Points of room for settings given in inches that do not come out whole in points.
constexpr double slack = 0.001;
// A run's text is reserved for the cells left on the line, up to this many.
constexpr int maxReserve = 256;

double points(int steps) { return steps * 72.0 / 120.0; }

// The escape sequence begun: ESC alone, or ESC with its code waiting for the parameter byte.
enum class Sequence { none, escape, underline, specialPrint };

struct Modes {
  bool condensed = false;
  bool doubleWidth = false;  // for the rest of the line
  bool underline = false;
  bool bold = false;  // the special print
  double spacing = spacing6;
};

bool printedIn(const PrintRun& run, const Modes& modes) {
  return run.condensed == modes.condensed && run.doubleWidth == modes.doubleWidth &&
         run.underline == modes.underline && run.bold == modes.bold && run.spacing == modes.spacing;
}

// The switch byte of ESC '-' and ESC 'X': 1 on, 0 off, anything else leaves it as it is.
void setSwitch(bool& mode, unsigned char byte, bool digitsToo) {
  if (byte == 1 || (digitsToo && byte == '1')) mode = true;
  if (byte == 0 || (digitsToo && byte == '0')) mode = false;
}

}  // namespace

struct PrintInterpreter::State {
  PageSink sink;
  PrintGeometry geometry;
  double carriageSteps;
  Modes modes;
  Sequence sequence = Sequence::none;
  int x = 0;       // steps from the left margin
  double y = 0;    // points below the top of form
  int line = 0;    // line feeds since the top of the page
  int runEnd = 0;  // steps: where the last run of the page ends
  PrintPage page;
  PrintPage handedOn;  // the page last handed on, kept for its storage
  int pagesHandedOn = 0;
  std::size_t taken = 0;  // bytes of the stream taken so far, the one being taken included
  bool printing = false;  // the byte being taken is a printed one, still to be put down
  bool keepsRuns = true;
  bool printedOnPage = false;  // a cell is printed on the page being filled

  State(PageSink pageSink, const PrintGeometry& pageGeometry)
      : sink(std::move(pageSink)),
        geometry(pageGeometry),
        carriageSteps((pageGeometry.carriage + slack) * stepsPerPoint) {
    page.number = 1;
    page.runs.reserve(64);
  }

  void take(unsigned char byte);
  void control(unsigned char byte);
  void escaped(unsigned char byte);
  void print(unsigned char byte);
  PrintRun& runAt(int cell);
  int cellSteps() const;
  std::size_t cellsLeft() const;
  void carriageReturn();
  void lineFeed();
  void endPage();
};

void PrintInterpreter::State::take(unsigned char byte) {
  switch (sequence) {
    case Sequence::none:
      if (byte >= 32 && byte != 127) {
        print(byte);
      } else {
        control(byte);
      }
      return;
    case Sequence::escape: escaped(byte); return;
    case Sequence::underline: setSwitch(modes.underline, byte, true); break;
    case Sequence::specialPrint: setSwitch(modes.bold, byte, false); break;
  }
  sequence = Sequence::none;
}

void PrintInterpreter::State::control(unsigned char byte) {
  switch (byte) {
    case '\n': lineFeed(); break;
    case '\f':
      carriageReturn();
      endPage();
      break;
    case '\r': carriageReturn(); break;
    case 14: modes.doubleWidth = true; break;
    case 15: modes.condensed = true; break;
    case 18: modes.condensed = false; break;
    case 20: modes.doubleWidth = false; break;
    case esc: sequence = Sequence::escape; break;
    default: break;  // NUL, BEL and the rest do nothing on paper
  }
}

void PrintInterpreter::State::escaped(unsigned char byte) {
  sequence = Sequence::none;
  switch (byte) {
    case '0': modes.spacing = spacing8; break;
    case '2': modes.spacing = spacing6; break;
    case '-': sequence = Sequence::underline; break;
    case 'X': sequence = Sequence::specialPrint; break;
    default: break;  // a code this printer lacks: it and ESC are skipped
  }
}

int PrintInterpreter::State::cellSteps() const {
  int steps = modes.condensed ? condensedSteps : normalSteps;
  return modes.doubleWidth ? 2 * steps : steps;
}

void PrintInterpreter::State::print(unsigned char byte) {
  int cell = cellSteps();
  // A cell past the carriage goes to the next line first; the first cell of a line always fits.
  if (x > 0 && x + cell > carriageSteps) {
    carriageReturn();
    printing = true;  // a page ended here begins with this byte
    lineFeed();
    printing = false;
    cell = cellSteps();
  }
  if (keepsRuns) runAt(cell).text.push_back(static_cast<char>(byte));
  printedOnPage = true;
  x += cell;
  runEnd = x;
}

// The run the next cell belongs to: the page's last one when the cell continues it, else a new
// run starting at the print head.
PrintRun& PrintInterpreter::State::runAt(int cell) {
  if (!page.runs.empty()) {
    PrintRun& last = page.runs.back();
    if (last.line == line && runEnd == x && printedIn(last, modes)) return last;
  }
  PrintRun& run = page.runs.emplace_back();
  run.x = geometry.leftMargin + points(x);
  run.top = geometry.topOfForm + y;
  run.baseline = run.top + baselineShare * modes.spacing;
  run.pitch = points(cell);
  run.spacing = modes.spacing;
  run.condensed = modes.condensed;
  run.doubleWidth = modes.doubleWidth;
  run.underline = modes.underline;
  run.bold = modes.bold;
  run.line = line;
  run.column = x / cell;
  int cellsLeft = static_cast<int>((carriageSteps - x) / cell) + 1;
  run.text.reserve(static_cast<std::size_t>(std::clamp(cellsLeft, 1, maxReserve)));
  return run;
}

void PrintInterpreter::State::carriageReturn() {
  x = 0;
  modes.doubleWidth = false;
}

// Continuous form: when the line moved to has no room left on the page, the page is done.
void PrintInterpreter::State::lineFeed() {
  y += modes.spacing;
  ++line;
  modes.doubleWidth = false;
  if (y + modes.spacing > geometry.pageLength + slack) endPage();
}

// The sink sees the page after this state has moved on to the next, so a sink that throws
// leaves the interpreter whole.
void PrintInterpreter::State::endPage() {
  std::swap(page, handedOn);
  page.runs.clear();
  page.number = handedOn.number + 1;
  printedOnPage = false;
  y = 0;
  line = 0;
  ++pagesHandedOn;
  sink(handedOn);
}

PrintInterpreter::PrintInterpreter(PageSink sink, PrintGeometry geometry)
    : state_(new State(std::move(sink), geometry)) {}

PrintInterpreter::~PrintInterpreter() { delete state_; }

// Cells that fit on the line without a wrap, from the print head: the first of a line always.
std::size_t PrintInterpreter::State::cellsLeft() const {
  int cell = cellSteps();
  auto room = static_cast<std::size_t>(std::max(0.0, (carriageSteps - x) / cell));
  return x == 0 ? std::max<std::size_t>(room, 1) : room;
}

// Without runs to keep, a stretch of printed bytes only moves the head: as many as fit on the
// line at once, then the byte that wraps the normal way.
void PrintInterpreter::feed(std::string_view bytes) {
  State& s = *state_;
  for (std::size_t i = 0; i < bytes.size();) {
    if (!s.keepsRuns && s.sequence == Sequence::none) {
      std::size_t end = i;
      while (end < bytes.size() && static_cast<unsigned char>(bytes[end]) >= 32 &&
             bytes[end] != 127)
        ++end;
      std::size_t fitting = std::min(end - i, s.cellsLeft());
      if (fitting > 0) {
        s.x += static_cast<int>(fitting) * s.cellSteps();
        s.runEnd = s.x;
        s.printedOnPage = true;
        s.taken += fitting;
        i += fitting;
        continue;
      }
    }
    ++s.taken;
    s.take(static_cast<unsigned char>(bytes[i++]));
  }
}

void PrintInterpreter::dropRuns() { state_->keepsRuns = false; }

PrintInterpreter::Mark::Mark() = default;
PrintInterpreter::Mark::~Mark() = default;
PrintInterpreter::Mark::Mark(const Mark& other)
    : state_(other.state_ ? std::make_unique<State>(*other.state_) : nullptr),
      offset_(other.offset_) {}
PrintInterpreter::Mark& PrintInterpreter::Mark::operator=(const Mark& other) {
  if (this != &other) {
    state_ = other.state_ ? std::make_unique<State>(*other.state_) : nullptr;
    offset_ = other.offset_;
  }
  return *this;
}

// The state without the pages' runs and without the sink; the byte being printed when a page
// ended by a wrap is taken again from the mark, at the new page's first cell.
PrintInterpreter::Mark PrintInterpreter::mark() const {
  Mark mark;
  mark.state_ = std::make_unique<State>(PageSink{}, state_->geometry);
  State& copy = *mark.state_;
  copy.carriageSteps = state_->carriageSteps;
  copy.modes = state_->modes;
  copy.sequence = state_->sequence;
  copy.x = state_->x;
  copy.y = state_->y;
  copy.line = state_->line;
  copy.runEnd = state_->runEnd;
  copy.page.number = state_->page.number;
  copy.pagesHandedOn = state_->pagesHandedOn;
  copy.printedOnPage = state_->printedOnPage;
  mark.offset_ = state_->printing ? state_->taken - 1 : state_->taken;
  copy.taken = mark.offset_;
  return mark;
}

PrintInterpreter::PrintInterpreter(PageSink sink, const Mark& from)
    : state_(new State(std::move(sink), from.state_->geometry)) {
  PageSink kept = std::move(state_->sink);
  *state_ = *from.state_;
  state_->sink = std::move(kept);
}

void PrintInterpreter::finish() {
  state_->sequence = Sequence::none;
  if (state_->printedOnPage || state_->pagesHandedOn == 0) state_->endPage();
}

int PrintInterpreter::pagesHandedOn() const { return state_->pagesHandedOn; }

std::vector<PrintPage> interpretPrint(std::string_view bytes, const PrintGeometry& geometry) {
  std::vector<PrintPage> pages;
  PrintInterpreter interpreter([&pages](const PrintPage& page) { pages.push_back(page); },
                               geometry);
  interpreter.feed(bytes);
  interpreter.finish();
  return pages;
}

}  // namespace qdn::platform
