/*
 * Turns the bytes of a print job into pages of text and searches them. The constructor interprets
 * the whole job once and keeps a mark per page. page() starts a fresh interpreter at one of those
 * marks, and readerPageOf lays its runs out as lines. find() goes through page() too, so a search
 * changes which pages are held. A reference from page() therefore lasts only until pagesKept other
 * pages have been asked for.
 */
#include "tools/menu/report_reader.hpp"

#include <algorithm>

namespace qdn {

namespace {

constexpr std::size_t pagesKept = 4;

ReaderLine::Look lookOf(const platform::PrintRun& run) {
  if (run.bold && run.underline) return ReaderLine::boldUnderline;
  if (run.bold) return ReaderLine::bold;
  if (run.underline) return ReaderLine::underline;
  return ReaderLine::plain;
}

// Folds a to z only; any other character, accented CP437 letters included, must match exactly.
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

std::size_t findIn(std::string_view line, std::string_view text, std::size_t from) {
  // An empty text is never found. The size test also spares the loop a line too short to hold the
  // text.
  if (text.empty() || line.size() < text.size()) return std::string_view::npos;
  for (std::size_t at = from; at + text.size() <= line.size(); ++at) {
    std::size_t i = 0;
    while (i < text.size() && upper(line[at + i]) == upper(text[i])) ++i;
    if (i == text.size()) return at;
  }
  return std::string_view::npos;
}

}  // namespace

ReaderPage readerPageOf(const platform::PrintPage& page) {
  ReaderPage out;
  out.number = page.number;
  for (const platform::PrintRun& run : page.runs) {
    auto lineNumber = static_cast<std::size_t>(std::max(run.line, 0));
    if (out.lines.size() <= lineNumber) out.lines.resize(lineNumber + 1);
    ReaderLine& line = out.lines[lineNumber];
    // A run starts at its own column or where the line's text already ends, whichever is further
    // right. After 10 characters, a run at column 12 gets two blanks before it, while one at
    // column 6 is pushed to 10. text and looks grow together, so one index serves both.
    std::size_t column =
        std::max(static_cast<std::size_t>(std::max(run.column, 0)), line.text.size());
    line.text.resize(column, ' ');
    line.looks.resize(column, ReaderLine::plain);
    line.text += run.text;
    line.looks.append(run.text.size(), lookOf(run));
    out.widest = std::max(out.widest, line.text.size());
  }
  return out;
}

ReportReader::ReportReader(std::string_view bytes) : bytes_(bytes) {
  platform::PrintInterpreter* running = nullptr;
  platform::PrintInterpreter interpreter(
      [this, &running](const platform::PrintPage&) { marks_.push_back(running->mark()); });
  running = &interpreter;
  interpreter.dropRuns();
  // The top of page 1 is noted before any byte is fed, and each page handed on adds the top of the
  // next: three pages give four marks until the last is dropped.
  marks_.push_back(interpreter.mark());
  interpreter.feed(bytes_);
  interpreter.finish();
  // The mark taken as the last page was handed on is the top of a page that never came.
  marks_.pop_back();
}

const ReaderPage& ReportReader::page(int k) {
  for (auto held = held_.begin(); held != held_.end(); ++held)
    if (held->number == k) {
      // Moves the list node without copying the page, so references to it stay good.
      held_.splice(held_.begin(), held_, held);
      return held_.front();
    }
  const platform::PrintInterpreter::Mark& mark = marks_.at(static_cast<std::size_t>(k - 1));
  std::optional<ReaderPage> made;
  {
    platform::PrintInterpreter interpreter(
        [&made](const platform::PrintPage& page) {
          // One piece can complete several pages; only the first is page k.
          if (!made) made = readerPageOf(page);
        },
        mark);
    // Fed a piece at a time, so that only this page is interpreted.
    std::string_view rest = bytes_.substr(mark.offset());
    constexpr std::size_t piece = 4096;
    while (!made && !rest.empty()) {
      interpreter.feed(rest.substr(0, piece));
      rest.remove_prefix(std::min(piece, rest.size()));
    }
    if (!made) interpreter.finish();
  }
  if (!made) made = ReaderPage{k, {}, 0};
  // The lookup above goes by this number, so it must be k whatever the interpreter counted.
  made->number = k;
  held_.push_front(std::move(*made));
  if (held_.size() > pagesKept) held_.pop_back();
  return held_.front();
}

std::optional<FoundText> ReportReader::find(std::string_view text, const FoundText& after) {
  for (int k = std::max(after.page, 1); k <= pages(); ++k) {
    const ReaderPage& seen = page(k);
    int firstLine = k == after.page ? after.line : 0;
    for (int l = firstLine; l < static_cast<int>(seen.lines.size()); ++l) {
      // Starting one past the last hit finds overlapping places: "aa" in "aaa" is found at 0, then
      // at 1. A column of -1 makes the search begin at column 0.
      std::size_t from = k == after.page && l == after.line ? after.column + 1 : 0;
      std::size_t at = findIn(seen.lines[static_cast<std::size_t>(l)].text, text, from);
      if (at != std::string_view::npos) return FoundText{k, l, static_cast<int>(at)};
    }
  }
  return std::nullopt;
}

}  // namespace qdn
