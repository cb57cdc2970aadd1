/*
 * Replays a print stream on a model of the paper and records where each character lands.
 * referencePages sorts the bytes into characters, control codes and escape sequences and drives
 * Paper, which keeps the head's position, the print modes and the lines of the open page. A page
 * closes at a form feed, when the next line would not fit, or in finish, which must be the last
 * call because it moves the pages out.
 */
#include "preview/check/print_reference.hpp"

#include <map>

#include "platform/cp437.hpp"

namespace qdn::testing {

namespace {

// Absorbs rounding: 7.2 has no exact binary form, and a sum of such widths could pass an edge it
// should just reach.
constexpr double slack = 0.001;

// Writes at most three bytes, enough for code points up to U+FFFF: U+2588 becomes E2 96 88.
std::string utf8(char32_t c) {
  std::string text;
  if (c < 0x80) {
    text += static_cast<char>(c);
  } else if (c < 0x800) {
    text += static_cast<char>(0xC0 | (c >> 6));
    text += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (c >> 12));
    text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (c & 0x3F));
  }
  return text;
}

// The paper under the print head, as a person feeding it would count.
class Paper {
 public:
  explicit Paper(const ReferencePaper& paper)
      : paper_(paper), x_(paper.leftMargin), top_(paper.topOfForm) {}

  void print(unsigned char code) {
    double width = (condensed_ ? 4.2 : 7.2) * (wide_ ? 2 : 1);
    if (x_ + width > paper_.leftMargin + paper_.carriage + slack) {
      x_ = paper_.leftMargin;
      lineFeed();
    }
    // 255 is a blank on paper, as a space is
    char32_t character = code == 255  ? U' '
                         : code < 128 ? char32_t(code)
                                      : platform::cp437::toUnicode(code);
    bool fillsCell = character >= 0x2500 && character <= 0x259F;
    // Lines are keyed by their top, so text printed after a carriage return without a line feed
    // joins the cells already there.
    lines_[top_].cells.push_back({x_, top_, spacing_, top_ + 0.75 * spacing_,
                                  condensed_ ? 7.0 : 12.0, utf8(character), fillsCell});
    x_ += width;
  }
  void carriageReturn() {
    x_ = paper_.leftMargin;
    wide_ = false;
  }
  void lineFeed() {
    wide_ = false;
    top_ += spacing_;
    if (top_ - paper_.topOfForm + spacing_ > paper_.pageLength + slack) endPage();
  }
  // Condensed print and line spacing carry over to the next page. A page on which nothing was
  // printed is kept too, without lines.
  void endPage() {
    ReferencePage page;
    for (auto& [top, line] : lines_) page.lines.push_back(std::move(line));
    pages_.push_back(std::move(page));
    lines_.clear();
    top_ = paper_.topOfForm;
    x_ = paper_.leftMargin;
    wide_ = false;
  }
  std::vector<ReferencePage> finish() {
    // A stream that ends in a form feed gets no extra blank page, while an empty stream still
    // gives one page.
    if (!lines_.empty() || pages_.empty()) endPage();
    return std::move(pages_);
  }

  bool condensed_ = false, wide_ = false;
  double spacing_ = 12;

 private:
  ReferencePaper paper_;
  double x_, top_;
  std::map<double, ReferenceLine> lines_;
  std::vector<ReferencePage> pages_;
};

}  // namespace

std::string ReferenceLine::text() const {
  std::string text;
  for (const ReferenceCell& cell : cells) text += cell.text;
  return text;
}

std::vector<ReferencePage> referencePages(std::string_view stream, const ReferencePaper& paper) {
  Paper sheet(paper);
  for (std::size_t i = 0; i < stream.size(); ++i) {
    auto code = static_cast<unsigned char>(stream[i]);
    if (code == 27) {
      if (++i == stream.size()) break;
      char command = stream[i];
      if (command == '0') sheet.spacing_ = 9;
      if (command == '2') sheet.spacing_ = 12;
      if (command == '-' || command == 'X') ++i;  // underline, special print: one byte more
      continue;
    }
    switch (code) {
      case 13:
        sheet.carriageReturn();
        break;
      case 10:
        sheet.lineFeed();
        break;
      case 12:
        sheet.endPage();
        break;
      case 15:
        sheet.condensed_ = true;
        break;
      case 18:
        sheet.condensed_ = false;
        break;
      case 14:
        sheet.wide_ = true;
        break;
      case 20:
        sheet.wide_ = false;
        break;
      default:
        // Codes without a case above, such as 7 or 127, print nothing and leave the head where it
        // is.
        if ((code >= 32 && code <= 126) || code >= 128) sheet.print(code);
    }
  }
  return sheet.finish();
}

}  // namespace qdn::testing
