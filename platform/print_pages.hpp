// The printer's own reading of the bytes it receives: a pure function from a byte stream to
// pages of positioned runs of text, as a dot-matrix printer set to its PC character table
// would put them on paper. It draws nothing; the preview renders the pages it hands on.
// Lengths are in points (1/72 in), from the page's top left corner.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qdn::platform {

// Where the paper and the carriage are. The top of form and the left margin are settings, for
// calibration; the page length is kept in points, so that a change of line spacing changes how
// many lines remain on a page, not where it ends.
struct PrintGeometry {
  double pageWidth = 612;  // Letter
  double pageHeight = 792;
  double pageLength = 792;  // the form: 11 in
  double topOfForm = 0;     // top of the first line's cell on every page
  double leftMargin = 18;   // column 0 of the carriage: 0.25 in
  double carriage = 576;    // 8 in: 80 columns at 10 cpi, 137 condensed, 40 or 68 double width
};

// Cell widths and line spacings of the printer's codes.
inline constexpr double normalPitch = 7.2;     // 10 cpi
inline constexpr double condensedPitch = 4.2;  // 120/7 cpi
inline constexpr double spacing6 = 12;         // 6 lines per inch
inline constexpr double spacing8 = 9;          // 8 lines per inch
// The baseline lies this far down a line's cell, as a share of the spacing in force.
inline constexpr double baselineShare = 0.75;

// Characters printed side by side on one line with the same attributes. Spaces are printed
// characters too (an underline runs under them).
struct PrintRun {
  double x = 0;         // left edge of the first cell
  double top = 0;       // top of the line's cell
  double baseline = 0;  // top + baselineShare x spacing
  double pitch = 0;     // width of each cell: normalPitch or condensedPitch, doubled when wide
  double spacing = 0;   // height of the line's cell: the spacing in force when it was printed
  bool condensed = false;
  bool doubleWidth = false;
  bool underline = false;
  bool bold = false;  // the special print
  int line = 0;       // line feeds since the top of this page (wraps included)
  int column = 0;     // cells of this run's pitch from the left margin: (x - margin) / pitch
  std::string text;   // one byte a cell: 32..126, or 128..255 as CP437 characters
};

struct PrintPage {
  int number = 0;  // 1, 2, ...
  std::vector<PrintRun> runs;
};

// Fed the stream in pieces of any size (a piece may end inside an escape sequence); hands on
// each page as soon as it is complete, so memory does not grow with the number of pages.
class PrintInterpreter {
  struct State;

 public:
  using PageSink = std::function<void(const PrintPage&)>;
  explicit PrintInterpreter(PageSink sink, PrintGeometry geometry = {});
  ~PrintInterpreter();
  PrintInterpreter(const PrintInterpreter&) = delete;
  PrintInterpreter& operator=(const PrintInterpreter&) = delete;

  void feed(std::string_view bytes);
  // From now on the pages handed on are empty: the pages are counted and marked, their text is
  // not kept (a count of a long job's pages costs a fraction of its reading).
  void dropRuns();
  // Where the printer stands at the top of the page now begun, and the offset in the stream
  // from which to go on: enough to interpret that page later without the bytes before it (a
  // reader that jumps to a page). Taken in the page sink it is the top of the next page.
  class Mark {
   public:
    Mark();
    ~Mark();
    Mark(const Mark& other);
    Mark& operator=(const Mark& other);
    std::size_t offset() const { return offset_; }

   private:
    friend class PrintInterpreter;
    std::unique_ptr<State> state_;
    std::size_t offset_ = 0;
  };
  Mark mark() const;
  // Goes on from a mark: feed it the stream from mark.offset() on.
  PrintInterpreter(PageSink sink, const Mark& from);
  // The end of the stream: hands on the last page if anything is on it. A stream that put
  // nothing on any page still gives one blank page.
  void finish();
  int pagesHandedOn() const;

 private:
  State* state_;
};

// The whole stream at once, for tests and small jobs.
std::vector<PrintPage> interpretPrint(std::string_view bytes, const PrintGeometry& geometry = {});

}  // namespace qdn::platform
