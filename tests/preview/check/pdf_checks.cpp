/*
 * Turns a print stream and a PDF into a list of differences. pdftotext reads the PDF once as
 * laid-out text and once as words with boxes, while referencePages works out from the stream what
 * each page should hold. The text check compares the non-empty lines in order; the geometry check
 * looks for a cell under every word, then for a word over every non-blank cell. The helpers add
 * their problems to one list passed down to them, and an empty list means a match.
 */
#include "preview/check/pdf_checks.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "preview/check/program_run.hpp"

namespace qdn::testing {

namespace {

constexpr double tolerance = 0.05;
constexpr double ascent = 0.603;  // Nimbus Mono PS, in em

// A blank is dropped when the result is empty or already ends in one, so at most one is left to
// pop at the end: "  A   B " becomes "A B".
std::string trimmedAndCollapsed(std::string_view line) {
  std::string text;
  for (char c : line) {
    if (c == ' ' && (text.empty() || text.back() == ' ')) continue;
    text += c;
  }
  if (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Gives one part more than there are separators, so the list is never empty: two pages, each ended
// by a form feed, give three parts, the last one empty.
std::vector<std::string> splitAt(std::string_view text, char separator) {
  std::vector<std::string> parts;
  for (std::size_t end; (end = text.find(separator)) != std::string_view::npos;
       text.remove_prefix(end + 1))
    parts.emplace_back(text.substr(0, end));
  parts.emplace_back(text);
  return parts;
}

std::vector<std::string> shownLines(std::string_view page) {
  std::vector<std::string> lines;
  for (const std::string& line : splitAt(page, '\n'))
    if (std::string text = trimmedAndCollapsed(line); !text.empty()) lines.push_back(text);
  return lines;
}

// Blank lines are dropped here as in shownLines, so the two lists line up and a reported line
// number counts only lines with text.
std::vector<std::string> expectedLines(const ReferencePage& page) {
  std::vector<std::string> lines;
  for (const ReferenceLine& line : page.lines)
    if (std::string text = trimmedAndCollapsed(line.text()); !text.empty()) lines.push_back(text);
  return lines;
}

// pdftotext's output, or a problem when it fails.
bool pdftotext(const std::vector<std::string>& arguments, std::string& out,
               std::vector<std::string>& problems) {
  ProgramRun run = runProgram(arguments);
  if (run.status != 0) {
    problems.push_back("pdftotext failed (" + std::to_string(run.status) + "): " + run.err);
    return false;
  }
  // Set only on success; on a failure the callers return at once, with that failure as their one
  // problem.
  out = std::move(run.out);
  return true;
}

// Reports only the first difference: one line too many or too few would shift all that follow and
// make each of them a problem. A side that has run out shows as (nothing).
void comparePage(int number, const std::vector<std::string>& shown,
                 const std::vector<std::string>& expected, std::vector<std::string>& problems) {
  std::size_t lines = std::max(shown.size(), expected.size());
  for (std::size_t i = 0; i < lines; ++i) {
    std::string got = i < shown.size() ? shown[i] : "(nothing)";
    std::string want = i < expected.size() ? expected[i] : "(nothing)";
    if (got != want) {
      problems.push_back("page " + std::to_string(number) + ", text line " + std::to_string(i + 1) +
                         ": shows \"" + got + "\", the stream has \"" + want + "\"");
      return;
    }
  }
}

struct Word {
  double xMin = 0, yMin = 0;
  std::string text;
};
struct ShownPage {
  double width = 0, height = 0;
  std::vector<Word> words;
};

// Gives the raw text between the quotes, or an empty string when the name is absent, which atof
// then turns into 0.
std::string attribute(const std::string& line, const char* name) {
  std::string key = std::string(name) + "=\"";
  std::size_t start = line.find(key);
  if (start == std::string::npos) return {};
  start += key.size();
  return line.substr(start, line.find('"', start) - start);
}

// Goes through the text once and does not look again at what it has replaced, so "&amp;lt;"
// becomes "&lt;" and not "<".
std::string unescaped(std::string_view text) {
  static const std::pair<std::string_view, char> entities[] = {
      {"&amp;", '&'}, {"&lt;", '<'}, {"&gt;", '>'}, {"&quot;", '"'}, {"&apos;", '\''}};
  std::string plain;
  for (std::size_t i = 0; i < text.size(); ++i) {
    bool replaced = false;
    for (auto [entity, c] : entities)
      if (text.substr(i, entity.size()) == entity) {
        plain += c;
        i += entity.size() - 1;
        replaced = true;
        break;
      }
    if (!replaced) plain += text[i];
  }
  return plain;
}

// The pages and words of pdftotext -bbox's XHTML, one element a line.
std::vector<ShownPage> bboxPages(const std::string& xhtml) {
  std::vector<ShownPage> pages;
  // A word belongs to the last page opened; one ahead of any page is passed over.
  for (const std::string& line : splitAt(xhtml, '\n')) {
    if (line.find("<page ") != std::string::npos) {
      pages.push_back({std::atof(attribute(line, "width").c_str()),
                       std::atof(attribute(line, "height").c_str()),
                       {}});
    } else if (std::size_t open = line.find("<word ");
               open != std::string::npos && !pages.empty()) {
      std::size_t start = line.find('>', open) + 1;
      std::size_t end = line.rfind("</word>");
      pages.back().words.push_back({std::atof(attribute(line, "xMin").c_str()),
                                    std::atof(attribute(line, "yMin").c_str()),
                                    unescaped(line.substr(start, end - start))});
    }
  }
  return pages;
}

bool near(double a, double b) { return std::fabs(a - b) <= tolerance; }

std::string at(double x, double y) {
  char text[64];
  std::snprintf(text, sizeof text, "(%.3f, %.3f)", x, y);
  return text;
}

// The cells the word covers, from the one at its start: the word's characters in order.
bool spells(const std::vector<ReferenceCell>& cells, std::size_t first, const std::string& word,
            std::vector<bool>& covered) {
  std::string spelled;
  std::size_t last = first;
  while (last < cells.size() && spelled.size() < word.size()) spelled += cells[last++].text;
  // Cells are joined until they have at least as many bytes as the word, so a multi-byte character
  // counts whole. Marks are made only after the full match, and a failed try leaves covered as it
  // was.
  if (spelled != word) return false;
  for (std::size_t i = first; i < last; ++i) covered[i] = true;
  return true;
}

// A word of text sits on its baseline (for the cell's font size); one of box drawing or blocks
// fills its cell, so its box starts at the cell's top.
bool onItsLine(const Word& word, const ReferenceCell& cell) {
  // At top 36 and spacing 12, yMin may run from 35.95 to 37.2.
  if (cell.fillsCell)
    return word.yMin >= cell.top - tolerance && word.yMin <= cell.top + 0.1 * cell.spacing;
  // At font size 12 the ascent is 7.236, so a baseline at 45 needs yMin near 37.764.
  return near(cell.baseline, word.yMin + ascent * cell.fontSize);
}

// Finds the word's cell: at its x, on its line.
bool placeWord(const Word& word, const ReferencePage& page,
               std::vector<std::vector<bool>>& covered) {
  // The first match ends the search. In the condition below, spells has to come last: it marks
  // cells as covered and must do so only where x and line already fit.
  for (std::size_t l = 0; l < page.lines.size(); ++l) {
    const std::vector<ReferenceCell>& cells = page.lines[l].cells;
    for (std::size_t c = 0; c < cells.size(); ++c)
      if (near(cells[c].x, word.xMin) && onItsLine(word, cells[c]) &&
          spells(cells, c, word.text, covered[l]))
        return true;
  }
  return false;
}

// Works both ways: a word without a cell is text the stream did not put there, and a cell left
// uncovered is a character the PDF lost or moved. The second pass reads the marks made by the
// first.
void checkWords(int number, const ShownPage& shown, const ReferencePage& page,
                std::vector<std::string>& problems) {
  std::vector<std::vector<bool>> covered;
  for (const ReferenceLine& line : page.lines) covered.emplace_back(line.cells.size(), false);
  for (const Word& word : shown.words)
    if (!placeWord(word, page, covered))
      problems.push_back("page " + std::to_string(number) + ": the word \"" + word.text + "\" at " +
                         at(word.xMin, word.yMin) + " lies on no cell of the stream");
  for (std::size_t l = 0; l < page.lines.size(); ++l)
    for (std::size_t c = 0; c < page.lines[l].cells.size(); ++c) {
      const ReferenceCell& cell = page.lines[l].cells[c];
      // Blank cells are exempt, as pdftotext splits words at blanks and gives no word for them.
      if (!covered[l][c] && cell.text != " ")
        problems.push_back("page " + std::to_string(number) + ": \"" + cell.text + "\" at x " +
                           at(cell.x, cell.baseline) + " (baseline) is in no word");
    }
}

}  // namespace

std::vector<std::string> textProblems(std::string_view stream, const std::string& pdf,
                                      const ReferencePaper& paper) {
  std::vector<std::string> problems;
  std::string text;
  if (!pdftotext({"pdftotext", "-layout", pdf, "-"}, text, problems)) return problems;
  std::vector<std::string> shown = splitAt(text, '\f');
  // There is a part to remove even when pdftotext gave no text at all, as splitAt then returns one
  // empty string.
  shown.pop_back();  // after the last page's form feed
  std::vector<ReferencePage> expected = referencePages(stream, paper);
  if (shown.size() != expected.size())
    problems.push_back("the PDF has " + std::to_string(shown.size()) + " pages, the stream " +
                       std::to_string(expected.size()));
  for (std::size_t p = 0; p < std::min(shown.size(), expected.size()); ++p)
    comparePage(static_cast<int>(p + 1), shownLines(shown[p]), expectedLines(expected[p]),
                problems);
  return problems;
}

std::vector<std::string> geometryProblems(std::string_view stream, const std::string& pdf,
                                          const ReferencePaper& paper) {
  std::vector<std::string> problems;
  std::string xhtml;
  if (!pdftotext({"pdftotext", "-bbox", pdf, "-"}, xhtml, problems)) return problems;
  std::vector<ShownPage> shown = bboxPages(xhtml);
  std::vector<ReferencePage> expected = referencePages(stream, paper);
  if (shown.size() != expected.size())
    problems.push_back("the PDF has " + std::to_string(shown.size()) + " pages, the stream " +
                       std::to_string(expected.size()));
  // With unequal page counts, the pages both sides have are still checked.
  for (std::size_t p = 0; p < std::min(shown.size(), expected.size()); ++p)
    checkWords(static_cast<int>(p + 1), shown[p], expected[p], problems);
  return problems;
}

std::vector<std::string> previewProblems(std::string_view stream, const std::string& pdf,
                                         const ReferencePaper& paper) {
  // Each check runs pdftotext for itself, so a PDF it cannot read is reported by both.
  std::vector<std::string> problems = textProblems(stream, pdf, paper);
  for (std::string& problem : geometryProblems(stream, pdf, paper))
    problems.push_back(std::move(problem));
  return problems;
}

}  // namespace qdn::testing
