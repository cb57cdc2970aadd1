// prn2pdf as the preview printer runs it: a child process with fixed arguments, whose exit
// status says what went wrong (1 arguments or input, 2 a font, 100 + errno the output).
#include <cairo.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "cuslabel/label_stock.hpp"
#include "preview/check/pdf_checks.hpp"
#include "preview/check/program_run.hpp"
#include "preview_files.hpp"

namespace qdn::testing {
namespace {

namespace fs = std::filesystem;

// The form feed comes after a finished line, so the second page starts at the left margin and no
// third page follows.
const std::string twoPages = "FIRST PAGE\r\n\fSECOND PAGE\r\n";

// gtest builds the fixture anew for each test, so in.prn is written before each test body runs.
class Prn2pdf : public ::testing::Test {
 protected:
  Prn2pdf() { directory.write("in.prn", twoPages); }
  ProgramRun prn2pdf(std::vector<std::string> arguments,
                     const std::vector<std::string>& environment = {}) {
    // The path holds a slash, so the program is started from the build directory and PATH is not
    // searched.
    arguments.insert(arguments.begin(), prn2pdfPath());
    return runProgram(arguments, environment);
  }
  std::string in() const { return directory.file("in.prn"); }
  std::string out() const { return directory.file("out.pdf"); }

  TempDirectory directory;
};

TEST_F(Prn2pdf, WritesThePdfOfTheStream) {
  ProgramRun run = prn2pdf({in(), out()});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  EXPECT_EQ(joined(previewProblems(twoPages, out())), "");
}

TEST_F(Prn2pdf, BadArgumentsAndUnreadableInputEndWithStatus1) {
  // Linux lets a directory be opened for reading and fails only at the read, so this case differs
  // from missing.prn, which cannot be opened at all.
  fs::create_directory(directory.file("a-directory"));
  // A --paper value takes eight numbers, in the order width, height, labels across, horizontal
  // pitch, vertical pitch, rows, left, top. The bad ones here have only seven, a letter, a count
  // across that is not whole, or a width of 0. A top of form of 11 inches is the whole 792 pt
  // page.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {in()},
      {in(), out(), "extra"},
      {in(), out(), "--stock"},
      {in(), out(), "--stock", "6"},
      {in(), out(), "--stock", "0"},
      {in(), out(), "--paper", "2.5,0.9375,3,2.6,1,11,0.25"},
      {in(), out(), "--paper", "2.5,0.9375,x,2.6,1,11,0.25,0"},
      {in(), out(), "--paper", "2.5,0.9375,3.5,2.6,1,11,0.25,0"},
      {in(), out(), "--paper", "0,0.9375,3,2.6,1,11,0.25,0"},
      {in(), out(), "--left-margin", "-1"},
      {in(), out(), "--top-of-form", "11"},
      {in(), out(), "--png", ""},
      {in(), out(), "--landscape"},
      {directory.file("missing.prn"), out()},
      {directory.file("a-directory"), out()},
  };
  for (const std::vector<std::string>& arguments : cases) {
    ProgramRun run = prn2pdf(arguments);
    std::string shown;
    for (const std::string& argument : arguments) shown += " " + argument;
    EXPECT_EQ(run.status, 1) << "prn2pdf" << shown;
    // The prefix shows that the message comes from prn2pdf itself.
    EXPECT_NE(run.err.find("prn2pdf: "), std::string::npos) << "prn2pdf" << shown;
  }
  // One look after the loop is enough, because every case that names an output names this same
  // out.pdf.
  EXPECT_FALSE(fs::exists(out()));
}

TEST_F(Prn2pdf, AMissingFontEndsWithStatus2NamingFontAndPackage) {
  // A configuration without font directories leaves fontconfig no fonts to find, and the variable
  // reaches only the child, so this process keeps its own fonts.
  directory.write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig></fontconfig>\n");
  ProgramRun run = prn2pdf({in(), out()}, {"FONTCONFIG_FILE=" + directory.file("fonts.conf")});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("Nimbus Mono PS"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("fonts-urw-base35"), std::string::npos) << run.err;
  EXPECT_FALSE(fs::exists(out()));
}

TEST_F(Prn2pdf, AnOutputThatCannotBeWrittenEndsWith100PlusErrno) {
  struct Case {
    std::string output;
    int error;
  };
  // /dev/full opens normally and fails on writing, so that case covers an error after the open,
  // while the other two fail at the open. On Linux the statuses are 100 + 28 = 128, 100 + 2 = 102
  // and 100 + 21 = 121.
  const std::vector<Case> cases = {
      {"/dev/full", ENOSPC},
      {directory.file("no-such-directory/out.pdf"), ENOENT},
      {directory.path().string(), EISDIR},
  };
  for (const Case& c : cases) {
    ProgramRun run = prn2pdf({in(), c.output});
    EXPECT_EQ(run.status, 100 + c.error) << c.output;
    EXPECT_NE(run.err.find(c.output), std::string::npos) << run.err;
  }
  ProgramRun full = prn2pdf({in(), "/dev/full"});
  EXPECT_NE(full.err.find("No space left"), std::string::npos) << full.err;
}

TEST_F(Prn2pdf, ReadsStandardInputAndWritesStandardOutput) {
  ASSERT_EQ(prn2pdf({in(), out()}).status, 0);
  // The two dashes stand for standard input and output, and in() is the file runProgram opens as
  // the child's input.
  ProgramRun piped = runProgram({prn2pdfPath(), "-", "-"}, {}, in());
  ASSERT_EQ(piped.status, 0) << piped.err;
  // The bytes must match exactly, so nothing but the PDF may go to standard output. Comparing
  // inside EXPECT_TRUE keeps a failure from printing both PDFs.
  EXPECT_TRUE(piped.out == fileBytes(out()));
}

// --paper with the numbers of a stock draws what --stock of its format draws; the outlines
// make it differ from plain paper.
TEST_F(Prn2pdf, TakesALabelStockByFormatOrByNumbers) {
  ASSERT_EQ(prn2pdf({in(), out(), "--stock", "3"}).status, 0);
  platform::LabelStock stock = *cuslabel::labelStock(cuslabel::LabelFormat::threeAcross).labels;
  std::string numbers;
  // The order is the one --paper expects, and the two counts are cast so that the braced list has
  // a single type. std::to_string writes six decimals, so a count of 3 arrives as 3.000000 and has
  // to pass as a whole number.
  for (double value : {stock.width, stock.height, double(stock.across), stock.horizontalPitch,
                       stock.verticalPitch, double(stock.rowsPerPage), stock.left, stock.top})
    numbers += (numbers.empty() ? "" : ",") + std::to_string(value);
  std::string byNumbers = directory.file("numbers.pdf"), plain = directory.file("plain.pdf");
  ASSERT_EQ(prn2pdf({in(), byNumbers, "--paper", numbers}).status, 0);
  ASSERT_EQ(prn2pdf({in(), plain}).status, 0);
  EXPECT_TRUE(fileBytes(byNumbers) == fileBytes(out()));
  EXPECT_FALSE(fileBytes(plain) == fileBytes(out()));
}

TEST_F(Prn2pdf, MovesThePrintByTheLeftMarginAndTopOfForm) {
  ProgramRun run = prn2pdf({in(), out(), "--left-margin", "0.5", "--top-of-form", "0.25"});
  ASSERT_EQ(run.status, 0) << run.err;
  // The options are in inches and the reference in points: 0.5 x 72 = 36 and 0.25 x 72 = 18.
  EXPECT_EQ(joined(previewProblems(twoPages, out(), {.leftMargin = 36, .topOfForm = 18})), "");
  // Held against the default paper, with its 18 pt margin and top of form 0, the same PDF must
  // show problems; this proves that the check notices moved print.
  EXPECT_NE(joined(geometryProblems(twoPages, out())), "");
}

TEST_F(Prn2pdf, WritesAPngOfEveryPageOnRequest) {
  std::string pages = directory.file("pages");
  ProgramRun run = prn2pdf({in(), out(), "--png", pages});
  ASSERT_EQ(run.status, 0) << run.err;
  for (const char* name : {"page-0001.png", "page-0002.png"}) {
    // On failure cairo returns a surface in an error state instead of null, so the calls below can
    // be made either way.
    cairo_surface_t* image = cairo_image_surface_create_from_png((pages + "/" + name).c_str());
    EXPECT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS) << name;
    // Two pixels a point: the 612 x 792 pt page becomes 1224 x 1584.
    EXPECT_EQ(cairo_image_surface_get_width(image), 1224) << name;
    EXPECT_EQ(cairo_image_surface_get_height(image), 1584) << name;
    cairo_surface_destroy(image);
  }
  EXPECT_FALSE(fs::exists(pages + "/page-0003.png"));
}

}  // namespace
}  // namespace qdn::testing
