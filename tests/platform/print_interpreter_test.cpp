/*
 * Checks how a printer's byte stream becomes numbered pages of text runs, with positions in
 * points, 72 to the inch. One table holds streams with the pages and runs they must give; it is
 * read whole, byte by byte, page by page from saved marks, and with the runs dropped, so a new row
 * is tested in all these ways. The tests on a fixture then look at when a page is handed on while
 * the stream still runs. The last tests change the margins, the page length and the carriage.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/print_pages.hpp"

namespace qdn::platform {
namespace {

using namespace std::string_literals;

std::string repeat(int count, std::string_view piece) {
  std::string bytes;
  for (int i = 0; i < count; ++i) bytes += piece;
  return bytes;
}

// Makes control bytes readable in failure messages: the bytes ESC, '0', 'B', form feed become "ESC
// 0B\12 ", with codes in decimal.
std::string show(std::string_view bytes) {
  std::string text;
  for (char c : bytes) {
    // Where char is signed, the byte 0xff would be -1 and show as a negative number; the cast
    // makes it 255.
    auto byte = static_cast<unsigned char>(c);
    if (byte == 27)
      text += "ESC ";
    else if (byte < 32 || byte >= 127)
      text += "\\" + std::to_string(byte) + " ";
    else
      text += c;
  }
  // expectRun compares texts in this form, so whatever lies past 200 shown characters does not
  // count there. The longest run of the table has 137.
  return text.size() > 200 ? text.substr(0, 200) + "..." : text;
}

// A run as the table gives it. modes: any of c (condensed), w (double width), u (underline),
// b (special print), 8 (8 lines per inch); nothing is 10 cpi at 6 lines per inch.
struct Run {
  // Pages count from 1, lines and columns from 0.
  int page;
  int line;
  // The distance from the margin in cells, rounded down. In "condensed on and off" the D stands
  // 7.2 + 2 * 4.2 = 15.6 points from the margin, and 15.6 / 7.2 = 2.17 gives column 2.
  int column;
  double x;
  // The upper edge of the line, not the baseline, which expectRun works out from it.
  double top;
  std::string modes;
  std::string text;
};

// The page count stands apart from the runs because a page may have none: two form feeds are 2
// pages and no run. Runs are listed in the order they are printed, over all pages, so an
// overprinted run follows the one it covers.
struct Case {
  std::string name;
  std::string bytes;
  int pages;
  std::vector<Run> runs;
};

// The letters come in a fixed order, c w u b 8, and are compared as a string: a table row must
// write "cw", since "wc" would fail.
std::string modesOf(const PrintRun& run) {
  std::string modes;
  if (run.condensed) modes += 'c';
  if (run.doubleWidth) modes += 'w';
  if (run.underline) modes += 'u';
  if (run.bold) modes += 'b';
  if (run.spacing == spacing8) modes += '8';
  return modes;
}

// Puts page, place, modes and text into one string, so that a single failed comparison shows all
// of them side by side.
std::string describe(int page, int line, int column, const std::string& modes,
                     std::string_view text) {
  return "page " + std::to_string(page) + " line " + std::to_string(line) + " column " +
         std::to_string(column) + " [" + modes + "] '" + show(text) + "'";
}

// The cell width and line height the modes call for, from the printer's figures.
double pitchOf(const std::string& modes) {
  // 72 / 10 = 7.2 points for a cell at 10 cpi. Double width doubles whichever pitch is in force:
  // 14.4 points, or 8.4 when condensed.
  double pitch = modes.find('c') != std::string::npos ? 4.2 : 7.2;
  return modes.find('w') != std::string::npos ? 2 * pitch : pitch;
}

// 72 / 8 = 9 points and 72 / 6 = 12 points.
double spacingOf(const std::string& modes) { return modes.find('8') != std::string::npos ? 9 : 12; }

void expectRun(const PrintRun& actual, int page, const Run& expected) {
  EXPECT_EQ(describe(page, actual.line, actual.column, modesOf(actual), actual.text),
            describe(expected.page, expected.line, expected.column, expected.modes, expected.text));
  EXPECT_DOUBLE_EQ(actual.x, expected.x);
  EXPECT_DOUBLE_EQ(actual.top, expected.top);
  EXPECT_DOUBLE_EQ(actual.pitch, pitchOf(expected.modes));
  EXPECT_DOUBLE_EQ(actual.spacing, spacingOf(expected.modes));
  // The baseline lies three quarters of the line height below the top: 9 points at 6 lines per
  // inch, 6.75 at 8.
  EXPECT_DOUBLE_EQ(actual.baseline, expected.top + 0.75 * spacingOf(expected.modes));
}

void expectPages(const std::vector<PrintPage>& pages, const Case& c) {
  SCOPED_TRACE(c.name + ": " + show(c.bytes));
  // A failed ASSERT leaves only this function, so the caller's loop goes on to the next case.
  ASSERT_EQ(static_cast<int>(pages.size()), c.pages);
  // Runs on through all pages, because the expected runs are one flat list.
  std::size_t next = 0;
  for (std::size_t p = 0; p < pages.size(); ++p) {
    EXPECT_EQ(pages[p].number, static_cast<int>(p) + 1);
    for (const PrintRun& run : pages[p].runs) {
      // Must come before the indexing below, which would otherwise read past the end of the
      // expected runs.
      ASSERT_LT(next, c.runs.size()) << "more runs than expected: " << run.text;
      expectRun(run, static_cast<int>(p) + 1, c.runs[next++]);
    }
  }
  EXPECT_EQ(next, c.runs.size()) << "fewer runs than expected";
}

// A separate string, because a hex escape takes every hex digit that follows it: "\x1b0" would be
// one escape, not ESC and '0'.
const std::string esc = "\x1b";
// Full lines on a carriage of 80 * 7.2 = 576 points. 576 / 4.2 = 137.1 gives 137 condensed cells,
// 576 / 14.4 = 40 double width, and 576 / 8.4 = 68.6 gives 68 condensed double width.
const std::string a80(80, 'A'), a137(137, 'A'), a40(40, 'A'), a68(68, 'A');

// Column n of 10 cpi, and of condensed, from the 0.25-in margin.
double at(int column) { return 18 + 7.2 * column; }
double atCondensed(int column) { return 18 + 4.2 * column; }

// A line feed moves down by the spacing in force when it arrives. A line must fit whole on the 792
// points of the page: after 10 lines at 8 lpi, 702 points remain, and 702 / 12 = 58.5 leaves 58
// lines. A wrap waits for the character that does not fit, so 80 columns and then CR LF move down
// one line, not two. After 79 cells a double-width B would end at 568.8 + 14.4 = 583.2, past 576;
// it wraps, and the implied CR LF prints it at normal width.
const std::vector<Case>& cases() {
  // Literals are split after a hex escape where the next letter is a hex digit, as in "\x0f" "BC".
  // Those with a zero byte need the s suffix, without which the string would end at that byte.
  static const std::vector<Case> table{
      // What the paper looks like with nothing or only form feeds on it.
      {"empty stream", "", 1, {}},
      {"lone form feed", "\f", 1, {}},
      {"trailing form feed", "AB\f", 1, {{1, 0, 0, 18, 0, "", "AB"}}},
      {"form feed after form feed", "AB\f\f", 2, {{1, 0, 0, 18, 0, "", "AB"}}},
      {"two form feeds", "\f\f", 2, {}},
      {"form feed starts at the top left",
       "AB\n\nCD\fEF",
       2,
       {{1, 0, 0, 18, 0, "", "AB"}, {1, 2, 2, at(2), 24, "", "CD"}, {2, 0, 0, 18, 0, "", "EF"}}},

      // Carriage return and line feed.
      {"line", "HELLO, WORLD", 1, {{1, 0, 0, 18, 0, "", "HELLO, WORLD"}}},
      {"CR LF", "AB\r\nCD", 1, {{1, 0, 0, 18, 0, "", "AB"}, {1, 1, 0, 18, 12, "", "CD"}}},
      {"LF keeps the column",
       "AB\nCD",
       1,
       {{1, 0, 0, 18, 0, "", "AB"}, {1, 1, 2, at(2), 12, "", "CD"}}},
      {"CR without LF overprints",
       "ABC\r__",
       1,
       {{1, 0, 0, 18, 0, "", "ABC"}, {1, 0, 0, 18, 0, "", "__"}}},
      {"text after CR past the first run",
       "AB\rABCD",
       1,
       {{1, 0, 0, 18, 0, "", "AB"}, {1, 0, 0, 18, 0, "", "ABCD"}}},

      // Condensed and its reset; the column counts cells of the run's own pitch.
      {"condensed on and off",
       "A\x0f"
       "BC\x12"
       "D",
       1,
       {{1, 0, 0, 18, 0, "", "A"},
        {1, 0, 1, at(1), 0, "c", "BC"},
        {1, 0, 2, at(1) + 2 * 4.2, 0, "", "D"}}},
      {"condensed stays on across lines",
       "\x0f"
       "A\r\nB",
       1,
       {{1, 0, 0, 18, 0, "c", "A"}, {1, 1, 0, 18, 12, "c", "B"}}},

      // Line spacing: 8 lines per inch and back to 6.
      {"8 and 6 lines per inch",
       "A\r\n" + esc + "0B\r\nC" + esc + "2\r\nD",
       1,
       {{1, 0, 0, 18, 0, "", "A"},
        {1, 1, 0, 18, 12, "8", "B"},
        {1, 2, 0, 18, 21, "8", "C"},
        {1, 3, 0, 18, 33, "", "D"}}},
      {"spacing change mid-line",
       "A" + esc + "0B",
       1,
       {{1, 0, 0, 18, 0, "", "A"}, {1, 0, 1, at(1), 0, "8", "B"}}},

      // Underline: 1 or '1' on, 0 or '0' off, any other parameter ignored; spaces underlined.
      {"underline switches",
       "A" + esc +
           "-\x01"
           "B C" +
           esc +
           "-\0"s
           "D" +
           esc + "-1E" + esc + "-2F" + esc + "-0G" + esc +
           "-\x05"
           "H",
       1,
       {{1, 0, 0, 18, 0, "", "A"},
        {1, 0, 1, at(1), 0, "u", "B C"},
        {1, 0, 4, at(4), 0, "", "D"},
        {1, 0, 5, at(5), 0, "u", "EF"},
        {1, 0, 7, at(7), 0, "", "GH"}}},
      {"underlined spaces alone",
       esc + "-1   " + esc + "-0 X",
       1,
       {{1, 0, 0, 18, 0, "u", "   "}, {1, 0, 3, at(3), 0, "", " X"}}},
      {"underline stays on across a page",
       esc + "-1A\fB",
       2,
       {{1, 0, 0, 18, 0, "u", "A"}, {2, 0, 0, 18, 0, "u", "B"}}},

      // Double width for the rest of the line, ended by CR, LF, FF or DC4.
      {"double width ended by DC4",
       "\x0e"
       "AB\x14"
       "C",
       1,
       {{1, 0, 0, 18, 0, "w", "AB"}, {1, 0, 4, at(4), 0, "", "C"}}},
      {"double width ended by LF",
       "\x0e"
       "A\nB",
       1,
       {{1, 0, 0, 18, 0, "w", "A"}, {1, 1, 2, at(2), 12, "", "B"}}},
      {"double width ended by CR",
       "\x0e"
       "AB\rC",
       1,
       {{1, 0, 0, 18, 0, "w", "AB"}, {1, 0, 0, 18, 0, "", "C"}}},
      {"double width ended by FF",
       "\x0e"
       "A\fB",
       2,
       {{1, 0, 0, 18, 0, "w", "A"}, {2, 0, 0, 18, 0, "", "B"}}},
      {"condensed double width",
       "\x0f\x0e"
       "AB\x14"
       "C",
       1,
       {{1, 0, 0, 18, 0, "cw", "AB"}, {1, 0, 4, atCondensed(4), 0, "c", "C"}}},

      // Special print: 1 on, 0 off; any other parameter byte, '1' and '0' included, is ignored.
      {"special print",
       "A" + esc +
           "X\x01"
           "B" +
           esc + "X0C" + esc +
           "X\0"s
           "D" +
           esc + "X1E",
       1,
       {{1, 0, 0, 18, 0, "", "A"}, {1, 0, 1, at(1), 0, "b", "BC"}, {1, 0, 3, at(3), 0, "", "DE"}}},
      {"all modes at once",
       "\x0f" + esc + "-1" + esc + "X\x01" + esc +
           "0\x0e"
           "Z",
       1,
       {{1, 0, 0, 18, 0, "cwub8", "Z"}}},

      // Codes the printer lacks.
      {"unknown ESC sequence skips one byte",
       "A" + esc + "@B" + esc + "EC" + esc + esc + "D",
       1,
       {{1, 0, 0, 18, 0, "", "ABCD"}}},
      {"ESC SO is not double width",
       esc + "\x0e"
             "A",
       1,
       {{1, 0, 0, 18, 0, "", "A"}}},
      {"NUL, BEL, VT, DEL ignored",
       "A\0\a\v\x7f"s
       "B",
       1,
       {{1, 0, 0, 18, 0, "", "AB"}}},
      {"bytes above 127 are characters",
       "\x80\xb3\xc4\xff",
       1,
       {{1, 0, 0, 18, 0, "", "\x80\xb3\xc4\xff"}}},
      {"stream ends inside ESC -", "A" + esc + "-", 1, {{1, 0, 0, 18, 0, "", "A"}}},
      {"stream ends after ESC", "A" + esc, 1, {{1, 0, 0, 18, 0, "", "A"}}},
      {"parameter byte is not printed", esc + "-" + "A" + esc + "X" + "B", 1, {}},
      {"parameter byte is not a control",
       "A" + esc + "-\n" + esc +
           "X\f"
           "B",
       1,
       {{1, 0, 0, 18, 0, "", "AB"}}},

      // The carriage: wrap at 80, 137, 40 and 68 columns with an implied CR LF.
      {"wrap at 80 columns",
       a80 + "BC",
       1,
       {{1, 0, 0, 18, 0, "", a80}, {1, 1, 0, 18, 12, "", "BC"}}},
      {"80 columns then CR LF",
       a80 + "\r\nB",
       1,
       {{1, 0, 0, 18, 0, "", a80}, {1, 1, 0, 18, 12, "", "B"}}},
      {"wrap at 137 condensed",
       "\x0f" + a137 + "B",
       1,
       {{1, 0, 0, 18, 0, "c", a137}, {1, 1, 0, 18, 12, "c", "B"}}},
      {"wrap at 40 double width ends it",
       "\x0e" + a40 + "B",
       1,
       {{1, 0, 0, 18, 0, "w", a40}, {1, 1, 0, 18, 12, "", "B"}}},
      {"wrap at 68 condensed double width",
       "\x0f\x0e" + a68 + "B",
       1,
       {{1, 0, 0, 18, 0, "cw", a68}, {1, 1, 0, 18, 12, "c", "B"}}},
      {"wrap after a switch to double width",
       std::string(79, 'A') + "\x0e"
                              "B",
       1,
       {{1, 0, 0, 18, 0, "", std::string(79, 'A')}, {1, 1, 0, 18, 12, "", "B"}}},

      // Continuous form: 66 lines at 6 lpi, 88 at 8 lpi, and what remains after a change.
      {"page full at 66 lines",
       repeat(65, "\n") + "A\r\nB",
       2,
       {{1, 65, 0, 18, 780, "", "A"}, {2, 0, 0, 18, 0, "", "B"}}},
      {"page full at 88 lines",
       esc + "0" + repeat(87, "\n") + "A\r\nB",
       2,
       {{1, 87, 0, 18, 783, "8", "A"}, {2, 0, 0, 18, 0, "8", "B"}}},
      {"10 lines at 8 lpi leave 58 at 6",
       esc + "0" + repeat(10, "\n") + esc + "2" + repeat(57, "\n") + "A\r\nB",
       2,
       {{1, 67, 0, 18, 774, "", "A"}, {2, 0, 0, 18, 0, "", "B"}}},
      {"33 lines at 6 lpi leave 44 at 8",
       repeat(33, "\n") + esc + "0" + repeat(43, "\n") + "A\r\nB",
       2,
       {{1, 76, 0, 18, 783, "8", "A"}, {2, 0, 0, 18, 0, "8", "B"}}},
      {"the line feed that fills the page ends it", repeat(66, "\n"), 1, {}},
      {"a wrap can fill the page",
       repeat(65, "\n") + a80 + "B",
       2,
       {{1, 65, 0, 18, 780, "", a80}, {2, 0, 0, 18, 0, "", "B"}}},
      {"form feed on a fresh page after a full one",
       repeat(66, "\n") + "\fA",
       3,
       {{3, 0, 0, 18, 0, "", "A"}}},
  };
  return table;
}

TEST(PrintInterpreter, PagesOfEveryCode) {
  for (const Case& c : cases()) expectPages(interpretPrint(c.bytes), c);
}

// Every piece may end anywhere, inside a sequence too: byte by byte gives the same pages.
TEST(PrintInterpreter, ByteByByteGivesTheSamePages) {
  for (const Case& c : cases()) {
    std::vector<PrintPage> pages;
    PrintInterpreter interpreter([&pages](const PrintPage& page) { pages.push_back(page); });
    // The view covers one loop variable and is good for this call only, so the interpreter has to
    // keep by itself whatever it still needs, such as a half-read ESC sequence.
    for (char byte : c.bytes) interpreter.feed(std::string_view(&byte, 1));
    // Hands on the last page, which no form feed or full page has ended.
    interpreter.finish();
    expectPages(pages, c);
  }
}

// One string for a whole page, to compare two readings of it. Spacing and baseline are not in it;
// a change of spacing shows in the top of the lines that follow.
std::string described(const PrintPage& page) {
  std::string text = "page " + std::to_string(page.number);
  for (const PrintRun& r : page.runs)
    text += "|" + std::to_string(r.line) + ":" + std::to_string(r.column) + ":" +
            std::to_string(r.x) + ":" + std::to_string(r.top) + ":" + std::to_string(r.pitch) +
            (r.condensed ? "c" : "") + (r.doubleWidth ? "w" : "") + (r.underline ? "u" : "") +
            (r.bold ? "b" : "") + ":" + r.text;
  return text;
}

// A mark taken as each page is handed on lets the next page be interpreted alone, from the
// mark's offset, into the very page the whole stream gives: modes, wraps and all.
TEST(PrintInterpreter, EachPageAloneFromItsMarkIsTheSamePage) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    std::vector<PrintPage> whole;
    // Slot 0 is for the start of the stream and each page handed on adds one, so marks[k] is where
    // page k + 1 begins.
    std::vector<PrintInterpreter::Mark> marks(1);
    PrintInterpreter* running = nullptr;
    PrintInterpreter interpreter([&](const PrintPage& page) {
      whole.push_back(page);
      // Taken inside the callback, so the interpreter must already stand at the start of the next
      // page when it hands one on. When a wrap fills the page, the character that caused it has to
      // come out on the next page.
      marks.push_back(running->mark());
    });
    // The callback goes through this pointer, so it has to be set before the first feed.
    running = &interpreter;
    marks[0] = interpreter.mark();
    interpreter.feed(c.bytes);
    interpreter.finish();
    for (std::size_t k = 0; k < whole.size(); ++k) {
      std::vector<PrintPage> alone;
      // The mark carries the modes as well as the offset: in "underline stays on across a page"
      // the ESC - lies before page 2, yet its B must come out underlined.
      PrintInterpreter from([&alone](const PrintPage& page) { alone.push_back(page); }, marks[k]);
      // Feeds all the rest of the stream, so later pages arrive too; only the first is compared.
      from.feed(std::string_view(c.bytes).substr(marks[k].offset()));
      from.finish();
      ASSERT_FALSE(alone.empty()) << "page " << k + 1;
      EXPECT_EQ(described(alone.front()), described(whole[k]));
    }
  }
}

// Counting without the runs gives the pages and the marks of the whole reading, in pieces of
// any size.
TEST(PrintInterpreter, CountingWithoutRunsGivesTheSamePagesAndMarks) {
  // Gives the mark's offset at each page handed on. Offsets count from the start of the stream and
  // not of the piece, so they can be equal for every piece size. A piece of 0 would never end the
  // loop.
  auto offsets = [](std::string_view bytes, bool keepRuns, std::size_t piece) {
    std::vector<std::size_t> marks;
    PrintInterpreter* running = nullptr;
    PrintInterpreter interpreter([&](const PrintPage& page) {
      EXPECT_TRUE(keepRuns || page.runs.empty()) << "page " << page.number;
      marks.push_back(running->mark().offset());
    });
    running = &interpreter;
    // Comes before the first feed, so that no page has gathered runs yet.
    if (!keepRuns) interpreter.dropRuns();
    for (std::size_t at = 0; at < bytes.size(); at += piece)
      interpreter.feed(bytes.substr(at, piece));
    interpreter.finish();
    return marks;
  };
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // One more than the size is a single piece for the whole stream, and still at least 1 when the
    // stream is empty.
    std::vector<std::size_t> whole = offsets(c.bytes, true, c.bytes.size() + 1);
    EXPECT_EQ(static_cast<int>(whole.size()), c.pages);
    for (std::size_t piece : {std::size_t{1}, std::size_t{7}, c.bytes.size() + 1})
      EXPECT_EQ(offsets(c.bytes, false, piece), whole) << "pieces of " << piece;
  }
}

class PrintInterpreterPages : public ::testing::Test {
 protected:
  // Declared before the interpreter, whose callback fills it, so it is built first and destroyed
  // last.
  std::vector<PrintPage> pages;
  PrintInterpreter interpreter{[this](const PrintPage& page) { pages.push_back(page); }};
};

TEST_F(PrintInterpreterPages, PageIsHandedOnBeforeTheStreamEnds) {
  interpreter.feed("PAGE ONE\r\n\fPAGE");
  // The form feed alone ends page 1; the "PAGE" already read after it belongs to a page still
  // open.
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(interpreter.pagesHandedOn(), 1);
  ASSERT_EQ(pages[0].runs.size(), 1u);
  EXPECT_EQ(pages[0].runs[0].text, "PAGE ONE");
  // The end of a piece does not end a run: both halves must come out as the one run "PAGE TWO".
  interpreter.feed(" TWO");
  interpreter.finish();
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[1].number, 2);
  EXPECT_EQ(pages[1].runs[0].text, "PAGE TWO");
}

TEST_F(PrintInterpreterPages, FullPageIsHandedOnAtTheLineFeedThatFillsIt) {
  interpreter.feed("A" + repeat(65, "\r\n"));
  EXPECT_TRUE(pages.empty());
  interpreter.feed("\r\n");
  EXPECT_EQ(pages.size(), 1u);
}

TEST_F(PrintInterpreterPages, ThousandsOfFormFeedsAreThousandsOfPages) {
  interpreter.feed(repeat(3000, "\f"));
  // Checked before finish: each form feed hands on its page at once, even a blank one.
  EXPECT_EQ(pages.size(), 3000u);
  interpreter.feed("END");
  interpreter.finish();
  ASSERT_EQ(pages.size(), 3001u);
  for (std::size_t i = 0; i < pages.size(); ++i) {
    EXPECT_EQ(pages[i].number, static_cast<int>(i) + 1);
    EXPECT_EQ(pages[i].runs.size(), i + 1 < pages.size() ? 0u : 1u) << "page " << i + 1;
  }
}

// 10,000 characters with no line end: 125 lines of 80, 66 on the first page, 59 on the next.
TEST_F(PrintInterpreterPages, LineThousandsOfCharactersLongWrapsOntoPages) {
  std::string line;
  // 80 is not a multiple of 26, so each line starts two letters after the one before (A, C, E),
  // and a line lost or out of order would show.
  for (int i = 0; i < 10000; ++i) line += static_cast<char>('A' + i % 26);
  interpreter.feed(line);
  interpreter.finish();
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].runs.size(), 66u);
  ASSERT_EQ(pages[1].runs.size(), 59u);
  std::string printed;
  for (const PrintPage& page : pages) {
    for (std::size_t i = 0; i < page.runs.size(); ++i) {
      const PrintRun& run = page.runs[i];
      // Unbroken text in one mode gives one run a line, so the index of the run is also its line.
      EXPECT_EQ(run.line, static_cast<int>(i));
      EXPECT_DOUBLE_EQ(run.top, 12.0 * static_cast<double>(i));
      EXPECT_EQ(run.column, 0);
      EXPECT_EQ(run.text.size(), 80u);
      printed += run.text;
    }
  }
  EXPECT_EQ(printed, line);
}

TEST_F(PrintInterpreterPages, FinishAfterAFullPageAddsNoBlankOne) {
  interpreter.feed(repeat(66, "\n"));
  // The 66th line feed has already handed on the page, and nothing stands on the next, so finish
  // adds none. An empty stream, by contrast, gives one blank page.
  interpreter.finish();
  EXPECT_EQ(pages.size(), 1u);
}

// The calibration settings and a shorter form, as label stock is fed.
TEST(PrintInterpreter, GeometryMovesTheLinesAndTheBreaks) {
  PrintGeometry geometry;
  geometry.topOfForm = 36;
  geometry.leftMargin = 9;
  geometry.pageLength = 216;  // 3 in: 18 lines at 6 lpi
  auto pages = interpretPrint("A" + repeat(17, "\r\n") + "B\r\nC", geometry);
  ASSERT_EQ(pages.size(), 2u);
  ASSERT_EQ(pages[0].runs.size(), 2u);
  EXPECT_DOUBLE_EQ(pages[0].runs[0].x, 9);
  EXPECT_DOUBLE_EQ(pages[0].runs[0].top, 36);
  EXPECT_DOUBLE_EQ(pages[0].runs[0].baseline, 45);
  EXPECT_EQ(pages[0].runs[1].line, 17);
  // The top of form moves the text but takes nothing from the page: this line stands at 240
  // points, past the length of 216, and still belongs to page 1.
  EXPECT_DOUBLE_EQ(pages[0].runs[1].top, 36 + 17 * 12);
  ASSERT_EQ(pages[1].runs.size(), 1u);
  EXPECT_DOUBLE_EQ(pages[1].runs[0].top, 36);
}

// A carriage of 10 cells at 10 cpi: the 11th wraps, and columns count from the margin.
TEST(PrintInterpreter, NarrowCarriageWrapsSooner) {
  PrintGeometry geometry;
  // 72 / 7.2 = 10 cells, measured from the margin. 7.2 has no exact binary form, so the test for a
  // full line must not let rounding push out the tenth cell.
  geometry.carriage = 72;
  auto pages = interpretPrint("0123456789AB", geometry);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].runs.size(), 2u);
  EXPECT_EQ(pages[0].runs[0].text, "0123456789");
  EXPECT_EQ(pages[0].runs[1].text, "AB");
  EXPECT_EQ(pages[0].runs[1].line, 1);
}

// A carriage narrower than one cell still prints each character, one a line.
TEST(PrintInterpreter, CarriageNarrowerThanACellPrintsOneCellALine) {
  PrintGeometry geometry;
  // Less than any cell, so no character fits. The first of a line has to be printed all the same,
  // or the wrap would repeat without end.
  geometry.carriage = 5;
  auto pages = interpretPrint(
      "\x0e"
      "ABC",
      geometry);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(pages[0].runs.size(), 3u);
  // A keeps its double width because no wrap comes before it; an implied CR LF would have ended
  // the mode.
  EXPECT_TRUE(pages[0].runs[0].doubleWidth);
  EXPECT_EQ(pages[0].runs[2].line, 2);
  EXPECT_EQ(pages[0].runs[2].text, "C");
}

}  // namespace
}  // namespace qdn::platform
