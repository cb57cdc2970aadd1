// The report list and reader on the headless platform, on a shelf written by code: the list and
// a page against golden screens, search onto a later page, printing again byte for byte, Del,
// and a long job read with only a window of its pages held.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <tuple>

#include "frame/screen_frame.hpp"
#include "platform/platform_error.hpp"
#include "platform/report_shelf.hpp"
#include "support/golden.hpp"
#include "support/screen_image.hpp"
#include "tools/menu/reader_keys.hpp"
#include "tools/menu/report_list.hpp"
#include "tools/menu/report_reader.hpp"
#include "tools/menu_scenario.hpp"

namespace qdn {
namespace {

using platform::Key;
using platform::ShelfEntry;

// A job put on the shelf as a program would have left it.
void shelve(const std::string& shelf, std::string_view program, platform::DateTime when,
            const std::string& bytes, const std::string& title, int pages,
            const std::string& ended = "finished") {
  platform::ShelfWriter writer(shelf, program, when);
  writer.append(bytes);
  ShelfEntry entry;
  entry.station = "1";
  entry.pages = pages;
  entry.destination = "file /srv/PRINTER.OUT";
  entry.ended = ended;
  entry.title = title;
  writer.finish(entry);
}

struct ShelfScenario : testing::MenuScenario {
  ShelfScenario() : shelf(prefix() + "shelf/") {
    state().station.reportShelf = shelf;
    state().station.printerDestination = "file:/srv/PRINTER.OUT";
  }
  std::string list() {
    return runWith([](ProgramContext& context) {
      runReportList(context);
      return 0;
    });
  }
  void press(std::uint8_t code) { keys().press(Key::extendedKey(code)); }
  std::string screen() const { return testing::screenImage(program); }
  std::string row(int r) const { return program.headless.console.rowText(r); }
  std::uint8_t attribute(int r, int c) const {
    return program.headless.console.cell(r, c).attribute;
  }
  std::string shelf;
};

std::string pages(int count, const std::string& each) {
  std::string bytes;
  for (int k = 1; k <= count; ++k) bytes += each + " PAGE " + std::to_string(k) + "\r\n\f";
  return bytes;
}

TEST(ReportList, NewestFirstWithTheChosenOneReversed) {
  ShelfScenario menu;
  shelve(menu.shelf, "CUSSTATS", {2027, 1, 3, 22, 5, 0}, pages(3, "STATS"), "Period 1", 3);
  shelve(menu.shelf, "CUSLABEL", {2027, 1, 4, 9, 30, 0}, pages(12, "LABELS"),
         "Customer Mailing Lables", 12, "abandoned");
  shelve(menu.shelf, "INVREGST", {2027, 1, 4, 23, 40, 0}, pages(2, "REGISTER"),
         "Invoice Register for 01-04-2027", 2);
  menu.press(reader::downCode);
  EXPECT_EQ(menu.list(), "waiting");
  EXPECT_TRUE(testing::matchesGoldenScreen("menu", "report-list", menu.screen()));
  EXPECT_EQ(menu.attribute(4, 1), reader::reversed(pairAttribute(menu.program.context, 1)))
      << "the second line is chosen";
}

TEST(ReportList, AnEmptyOrMissingShelfSaysSo) {
  ShelfScenario none;
  none.state().station.reportShelf.clear();
  EXPECT_EQ(none.list(), "waiting");
  EXPECT_NE(none.row(23).find("No report shelf: set report_shelf"), std::string::npos);
  ShelfScenario empty;
  std::filesystem::create_directory(empty.shelf);
  EXPECT_EQ(empty.list(), "waiting");
  EXPECT_NE(empty.row(23).find("No reports on the shelf"), std::string::npos);
}

// Del asks first: N keeps the job, Y takes its files off the shelf.
TEST(ReportList, DelAsksAndRemoves) {
  ShelfScenario menu;
  shelve(menu.shelf, "CUSSTATS", {2027, 1, 3, 22, 5, 0}, pages(1, "OLD"), "Period 1", 1);
  shelve(menu.shelf, "MISCLIST", {2027, 1, 4, 8, 0, 0}, pages(1, "NEW"), "Misc. Rental", 1);
  ShelfScenario asked;
  asked.shelf = menu.shelf;
  asked.state().station.reportShelf = menu.shelf;
  asked.press(reader::deleteCode);
  asked.keys().type("n");
  asked.press(reader::deleteCode);
  EXPECT_EQ(asked.list(), "waiting");
  EXPECT_NE(asked.row(24).find("Remove 01-04-2027 08:00 MISCLIST"), std::string::npos)
      << asked.row(24);
  EXPECT_EQ(platform::readShelf(menu.shelf).size(), 2u);
  menu.press(reader::deleteCode);
  menu.keys().type("y");
  EXPECT_EQ(menu.list(), "waiting");
  std::vector<ShelfEntry> left = platform::readShelf(menu.shelf);
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0].program, "CUSSTATS");
  EXPECT_FALSE(std::filesystem::exists(menu.shelf + "MISCLIST-20270104-080000-0001.prn"));
  EXPECT_NE(menu.row(3).find("CUSSTATS"), std::string::npos);
}

// A page as the printer put it: bold, underline, a CP437 letter, and a condensed line of 230
// characters, which the printer wraps at its carriage after 137; panned right by 20.
TEST(ReportReader, APagePannedWithBoldUnderlineAndCp437) {
  ShelfScenario menu;
  std::string wide;
  for (int i = 0; i < 230; ++i) wide += static_cast<char>('A' + i % 26);
  std::string bytes = "\x12\x1b\x32\r\nPLAIN " + std::string("\x1bX\x01") + "BOLD" +
                      std::string("\x1bX\x00", 3) + " " + std::string("\x1b-1") + "UNDER" +
                      std::string("\x1b-0") + " CAF\x82\r\n\x0f" + wide + "\x12\r\n\f";
  shelve(menu.shelf, "CUSSTATS", {2027, 1, 4, 23, 40, 0}, bytes, "Period 1", 1);
  menu.keys().type("\r");
  menu.press(reader::rightCode);
  menu.press(reader::rightCode);
  EXPECT_EQ(menu.list(), "waiting");
  EXPECT_TRUE(testing::matchesGoldenScreen("menu", "report-page-panned", menu.screen()));
  EXPECT_EQ(menu.row(25).substr(0, 12), "page 1 of 1 ");
  // Row 3 is the page's second line, from its column 21: "PLAIN BOLD UNDER CAF\x82" is gone but
  // for the letter past column 20.
  EXPECT_EQ(menu.row(4).substr(0, 80), wide.substr(20, 80));
  EXPECT_EQ(menu.row(5).substr(0, 80), wide.substr(157, 73) + std::string(7, ' '));

  ShelfScenario home;
  shelve(home.shelf, "CUSSTATS", {2027, 1, 4, 23, 40, 0}, bytes, "Period 1", 1);
  home.keys().type("\r");
  EXPECT_EQ(home.list(), "waiting");
  EXPECT_TRUE(testing::matchesGoldenScreen("menu", "report-page", home.screen()));
  EXPECT_EQ(home.row(3).substr(0, 22), "PLAIN BOLD UNDER CAF\x82 ");
  const std::uint8_t plain = platform::attributeOf(7, 0);
  EXPECT_EQ(home.attribute(3, 1), plain);
  EXPECT_EQ(home.attribute(3, 6), plain) << "the space before the bold print";
  EXPECT_EQ(home.attribute(3, 7), platform::attributeOf(15, 0)) << "bold";
  EXPECT_EQ(home.attribute(3, 12), platform::attributeOf(3, 0)) << "underline";
  EXPECT_EQ(home.attribute(3, 16), platform::attributeOf(3, 0)) << "underline";
  EXPECT_EQ(home.attribute(3, 17), plain);
  EXPECT_EQ(home.row(3)[20], '\x82') << "the CP437 letter as it was printed";
}

// "/" finds a name on the third page; N looks on and finds no more.
TEST(ReportReader, FindGoesToALaterPage) {
  ShelfScenario menu;
  std::string bytes =
      pages(2, "NOBODY HERE") + "\r\n\r\n   HOLMES, SHERLOCK   221B\r\n\f" + pages(2, "NOBODY");
  shelve(menu.shelf, "CUSSTATS", {2027, 1, 4, 23, 40, 0}, bytes, "Period 1", 5);
  menu.keys().type("\r/holmes\r");
  EXPECT_EQ(menu.list(), "waiting");
  ShelfScenario again;
  shelve(again.shelf, "CUSSTATS", {2027, 1, 4, 23, 40, 0}, bytes, "Period 1", 5);
  again.keys().type("\r/holmes\rn");
  EXPECT_EQ(again.list(), "waiting");
  EXPECT_NE(again.row(23).find("is not found after this"), std::string::npos) << again.row(23);
  EXPECT_EQ(again.row(25).substr(0, 12), "page 3 of 5 ");
  EXPECT_EQ(menu.row(25).substr(0, 12), "page 3 of 5 ");
  EXPECT_NE(menu.row(23).find("Found on page 3"), std::string::npos) << menu.row(23);
  int row = 0;
  for (int r = 2; r <= 21 && row == 0; ++r)
    if (menu.row(r).find("HOLMES") != std::string::npos) row = r;
  ASSERT_NE(row, 0);
  EXPECT_EQ(menu.attribute(row, 4), reader::reversed(platform::attributeOf(7, 0)));
  EXPECT_EQ(menu.attribute(row, 3), platform::attributeOf(7, 0));
}

// G goes to the page typed; a page the job lacks is said so, and the page shown stays.
TEST(ReportReader, GoesToAPage) {
  for (auto [typed, page, note] : {std::tuple{"4", "page 4 of 5 ", ""},
                                   std::tuple{"9", "page 1 of 5 ", "There is no page \"9\""},
                                   std::tuple{"x1", "page 1 of 5 ", "There is no page \"X1\""}}) {
    SCOPED_TRACE(typed);
    ShelfScenario menu;
    shelve(menu.shelf, "CUSSTATS", {2027, 1, 4, 23, 40, 0}, pages(5, "P"), "Period 1", 5);
    menu.keys().type(std::string("\rg") + typed + "\r");
    EXPECT_EQ(menu.list(), "waiting");
    EXPECT_EQ(menu.row(25).substr(0, 12), page);
    EXPECT_NE(menu.row(23).find(note), std::string::npos) << menu.row(23);
  }
}

// Up and Down move a line; past a page's last line is the next page's top, before its first
// the foot of the page before.
TEST(ReportReader, LinesRunOnFromPageToPage) {
  std::string bytes;
  for (int page = 1; page <= 2; ++page) {
    for (int line = 1; line <= 30; ++line)
      bytes += "P" + std::to_string(page) + " L" + std::to_string(line) + "\r\n";
    bytes += "\f";
  }
  struct Case {
    int downs, ups;
    const char* firstRow;
    const char* page;
  };
  for (const Case& c : {Case{1, 0, "P1 L2", "page 1 of 2 "}, Case{10, 0, "P1 L11", "page 1 of 2 "},
                        Case{11, 0, "P2 L1", "page 2 of 2 "}, Case{11, 1, "P1 L11", "page 1 of 2 "},
                        Case{0, 1, "P1 L1", "page 1 of 2 "}}) {
    ShelfScenario menu;
    shelve(menu.shelf, "CUSSTATS", {2027, 1, 4, 23, 40, 0}, bytes, "Period 1", 2);
    menu.keys().type("\r");
    for (int k = 0; k < c.downs; ++k) menu.press(reader::downCode);
    for (int k = 0; k < c.ups; ++k) menu.press(reader::upCode);
    EXPECT_EQ(menu.list(), "waiting");
    SCOPED_TRACE(std::to_string(c.downs) + " down, " + std::to_string(c.ups) + " up");
    EXPECT_EQ(menu.row(2).substr(0, std::string(c.firstRow).size() + 1),
              std::string(c.firstRow) + " ");
    EXPECT_EQ(menu.row(25).substr(0, 12), c.page);
  }
}

// P, once it is answered Y, sends the kept bytes to the station's printer as they are: no line
// break of the printer's own added, though they run past its width.
TEST(ReportReader, PrintsTheKeptBytesAgainByteForByte) {
  ShelfScenario menu;
  std::string bytes = "\x12\x1b\x32\r\n" + std::string(200, 'W') + "\r\n\f\x80\xfe";
  shelve(menu.shelf, "INVREGST", {2027, 1, 4, 23, 40, 0}, bytes, "Invoice Register", 1);
  menu.keys().type("\rpnpy");
  EXPECT_EQ(menu.list(), "waiting");
  EXPECT_EQ(menu.program.printed(), bytes);
  EXPECT_EQ(menu.program.headless.printer.jobs(), 1);
  EXPECT_EQ(menu.program.headless.printer.lineWidth(), platform::Printer::defaultLineWidth);
  EXPECT_NE(menu.row(23).find("Printed again: file /srv/PRINTER.OUT"), std::string::npos);
}

// A printer that fails is the error screen; Enter comes back to the page.
TEST(ReportReader, APrinterThatFailsIsTheErrorScreen) {
  ShelfScenario menu;
  shelve(menu.shelf, "INVREGST", {2027, 1, 4, 23, 40, 0}, pages(1, "SHEET"), "Register", 1);
  menu.program.headless.printer.failAfter(3, static_cast<int>(platform::Failure::outOfPaper));
  menu.keys().type("\rpy");
  EXPECT_EQ(menu.list(), "waiting");
  EXPECT_EQ(menu.program.text(1, 7, 18), "  ERROR DETECTED  ");
  menu.keys().type("\r");
  EXPECT_EQ(menu.list(), "waiting");
  EXPECT_EQ(menu.row(25).substr(0, 12), "page 1 of 1 ");
}

// X draws the job into a PDF beside it and says where; a build without the preview says so.
TEST(ReportReader, XWritesAPdfBesideTheJob) {
  std::string renderer = std::string(QDN_BINARY_DIR) + "/bin/prn2pdf";
  if (!std::filesystem::exists(renderer)) GTEST_SKIP() << "this build has no preview";
  ShelfScenario menu;
  shelve(menu.shelf, "CUSSTATS", {2027, 1, 4, 23, 40, 0}, pages(2, "STATS"), "Period 1", 2);
  menu.keys().type("\rx");
  EXPECT_EQ(menu.runWith([&renderer](ProgramContext& context) {
    runReportList(context, renderer);
    return 0;
  }),
            "waiting");
  std::string pdf = menu.shelf + "CUSSTATS-20270104-234000-0001.pdf";
  EXPECT_NE(menu.row(23).find("PDF: " + pdf.substr(0, 70)), std::string::npos) << menu.row(23);
  std::ifstream file(pdf, std::ios::binary);
  std::string head(5, ' ');
  file.read(head.data(), 5);
  EXPECT_EQ(head, "%PDF-");

  ShelfScenario none;
  shelve(none.shelf, "CUSSTATS", {2027, 1, 4, 23, 40, 0}, pages(1, "STATS"), "Period 1", 1);
  none.keys().type("\rx");
  EXPECT_EQ(none.runWith([&none](ProgramContext& context) {
    runReportList(context, none.prefix() + "no-prn2pdf");
    return 0;
  }),
            "waiting");
  EXPECT_NE(none.row(23).find("No PDF: the print preview cannot run"), std::string::npos)
      << none.row(23);
}

// A full store's label run of 1,200 pages: every page can be read, only a few are held, and
// the last page is the last page's text.
TEST(ReportReader, ALongJobIsReadWithAWindowOfPages) {
  std::string bytes;
  for (int k = 1; k <= 1200; ++k) {
    for (int line = 0; line < 60; ++line)
      bytes += "LABEL " + std::to_string(k) + "-" + std::to_string(line) + "\r\n";
    bytes += "\f";
  }
  ReportReader reader(bytes);
  ASSERT_EQ(reader.pages(), 1200);
  EXPECT_EQ(reader.page(1200).lines.front().text, "LABEL 1200-0");
  EXPECT_EQ(reader.page(600).lines.back().text, "LABEL 600-59");
  for (int k = 1; k <= 1200; k += 37) reader.page(k);
  EXPECT_LE(reader.pagesHeld(), 4u);
  std::optional<FoundText> found = reader.find("label 1199-3", {1, 0, -1});
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->page, 1199);
  EXPECT_EQ(found->line, 3);
}

}  // namespace
}  // namespace qdn
