// A shelved print job read on the screen: the printer's pages as lines of characters with their
// print attributes. Opening takes one pass over the bytes that keeps only where each page
// begins (the interpreter's marks); a page is interpreted when it is asked for, and only the
// last few asked for are kept, so memory does not grow with the pages of the job.
#pragma once

#include <cstddef>
#include <list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/print_pages.hpp"

namespace qdn {

// One printed line: a character a cell (CP437) and, cell for cell, how it was printed.
struct ReaderLine {
  enum Look : char { plain = ' ', bold = 'b', underline = 'u', boldUnderline = 'B' };
  std::string text;
  std::string looks;  // a Look a cell
};

struct ReaderPage {
  int number = 0;
  std::vector<ReaderLine> lines;  // line 0 is the top of the form; trailing empty lines dropped
  std::size_t widest = 0;
};

// A page's runs laid out as lines: each run at its column, none over another.
ReaderPage readerPageOf(const platform::PrintPage& page);

struct FoundText {
  int page = 0;  // 1-based
  int line = 0;  // 0-based
  int column = 0;
};

class ReportReader {
 public:
  // The bytes are the job's; they must outlive the reader.
  explicit ReportReader(std::string_view bytes);
  int pages() const { return static_cast<int>(marks_.size()); }
  // Page k, 1 <= k <= pages().
  const ReaderPage& page(int k);
  // The first place after (page, line, column) where the text is printed on one line, looking
  // on to the last page; the case of letters is not told apart.
  std::optional<FoundText> find(std::string_view text, const FoundText& after);
  // Pages now held.
  std::size_t pagesHeld() const { return held_.size(); }

 private:
  std::string_view bytes_;
  std::vector<platform::PrintInterpreter::Mark> marks_;  // the top of page k at k - 1
  std::list<ReaderPage> held_;                           // the last asked for first
};

}  // namespace qdn
