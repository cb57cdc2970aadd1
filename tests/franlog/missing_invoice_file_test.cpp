// The question asked when the day has no invoice file: skip the day, name a drive, or leave.
// Drive letters stand for directories; a letter with none behind it finds nothing and creates
// nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/numbers.hpp"
#include "franlog/day_figures.hpp"
#include "franlog/day_file.hpp"
#include "platform/directory.hpp"
#include "support/headless_program.hpp"

namespace qdn::franlog {
namespace {

using testing::DayInvoice;

constexpr std::string_view sunday = "03-17-1991";
constexpr std::string_view thursday = "03-14-1991";

class MissingInvoiceFile : public ::testing::Test {
 protected:
  // Log line 31 of a run: the transactions, "0" for a skipped day.
  std::string transactions(std::string_view date, const DriveDirectories& drives = {}) {
    DayFigures figures = computeDayFigures(program_.context, date, drives);
    return numberText(figures[31]);
  }
  std::string row(int r) const { return program_.headless.console.rowText(r); }
  std::vector<std::string> dataFiles() const {
    return platform::listFiles(program_.data.prefix(), "*.INV");
  }

  qdn::testing::HeadlessProgram program_{ProgramId::franlog};
};

TEST_F(MissingInvoiceFile, ASundayIsSkippedUnaskedOnlyWhenTheStoreIsClosedOnSundays) {
  struct Case {
    const char* what;
    std::string_view date;
    std::string closedOnSundays;
    bool asks;
  };
  const std::vector<Case> cases = {
      {"Sunday, closed", sunday, "Y", false},
      {"Sunday, open", sunday, "N", true},
      {"Sunday, lower-case y", sunday, "y", true},
      {"weekday, closed on Sundays", thursday, "Y", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    qdn::testing::HeadlessProgram program(ProgramId::franlog);
    program.context.state.companyText[20] = c.closedOnSundays;
    program.keys().type("S");
    EXPECT_EQ(numberText(computeDayFigures(program.context, c.date)[31]), "0");
    EXPECT_EQ(program.beeps(), c.asks ? 1 : 0);
    EXPECT_EQ(program.keys().finished(), c.asks);
  }
}

TEST_F(MissingInvoiceFile, AsksForADriveAndNamesTheFile) {
  program_.context.state.dataDirectory = "";  // the current directory: the location is empty
  program_.keys().type("x");
  EXPECT_THROW(transactions(thursday), qdn::platform::ScriptEnded);
  std::filesystem::remove("03-14-91.INV");
  EXPECT_EQ(row(17).substr(0, 50), "THE INVOICE FILE  03-14-91.INV  CAN NOT BE LOCATED");
  EXPECT_EQ(program_.pairs(17, 17, 16), "1" + std::string(14, '3') + "1");
  EXPECT_EQ(row(17).substr(50, 14), " AT DRIVE !   ");
  EXPECT_EQ(row(19).substr(0, 69),
            "Enter the letter of the drive where this file can be found (A-E), or ");
  EXPECT_EQ(row(20).substr(0, 30), "press [S] to skip this date. \xdb");
  EXPECT_EQ(program_.pairOf(20, 30), 5);
  EXPECT_EQ(row(16).substr(0, 16), std::string(16, ' '));
  EXPECT_EQ(program_.beeps(), 2);  // the question, then "x"
}

TEST_F(MissingInvoiceFile, ALongLocationIsCutFromTheLeftToEndByColumn75) {
  std::filesystem::create_directories(program_.data.path() / std::string(60, 'd'));
  program_.context.state.dataDirectory = program_.data.file(std::string(60, 'd')) + "/";
  program_.keys().type("\x1b");
  EXPECT_THROW(transactions(thursday), RestartAtMainMenu);
  std::string shown = row(17);
  std::size_t mark = shown.find('!');
  ASSERT_NE(mark, std::string::npos);
  EXPECT_EQ(mark + 1, 75u);
  EXPECT_EQ(shown.substr(60, 15), "...dddddddddd/!");
}

TEST_F(MissingInvoiceFile, EscAtTheQuestionAbandonsTheDay) {
  program_.keys().type("\x1b");
  EXPECT_THROW(transactions(thursday), RestartAtMainMenu);
  // The day's file is made empty on opening, as the writing programs expect.
  EXPECT_EQ(dataFiles(), std::vector<std::string>{"03-14-91.INV"});
  EXPECT_EQ(program_.data.read("03-14-91.INV"), "");
}

TEST_F(MissingInvoiceFile, ADriveStandsForTheDirectoryMappedToIt) {
  qdn::testing::TempDirectory driveB, driveC;
  std::string day =
      testing::dayFile({.count = "2"}, {DayInvoice().paid("2").items({{"1001", "R", "2"}}),
                                        DayInvoice().put(7, "XXXX")});
  driveB.write("03-14-91.INV", day);
  DriveDirectories drives{};
  drives[1] = driveB.path().string();
  drives[2] = driveC.path().string();
  drives[3] = (driveC.path() / "gone").string();
  // A unmapped, D mapped to a missing directory, C without the file, lower-case b: each asks
  // again; B has the day.
  program_.keys().type("A").type("D").type("C").type("b").type("B");
  EXPECT_EQ(transactions(thursday, drives), "2");
  EXPECT_EQ(program_.beeps(), 5);  // the first question, A, D, C, then b
  EXPECT_EQ(driveB.read("03-14-91.INV").substr(2 * testing::invoiceLength + 30, 2), "B ");
  EXPECT_EQ(driveB.read("03-14-91.INV").substr(3, 3), "1  ");
  EXPECT_EQ(driveC.read("03-14-91.INV"), "");
  EXPECT_FALSE(std::filesystem::exists(driveC.path() / "gone"));
  EXPECT_EQ(dataFiles(), std::vector<std::string>{"03-14-91.INV"});
}

TEST_F(MissingInvoiceFile, AnUnmappedDriveIsNamedInTheNextQuestion) {
  program_.keys().type("E").type("x");
  EXPECT_THROW(transactions(thursday), qdn::platform::ScriptEnded);
  EXPECT_NE(row(17).find("CAN NOT BE LOCATED AT DRIVE E:!"), std::string::npos);
}

TEST_F(MissingInvoiceFile, AFileWithoutTheSignatureIsMissing) {
  std::string day = testing::dayFile({.count = "1"}, {DayInvoice().paid("2")});
  day.replace(0, 3, "320");
  program_.data.write("03-14-91.INV", day);
  program_.keys().type("S");
  EXPECT_EQ(transactions(thursday), "0");
  EXPECT_EQ(program_.beeps(), 1);
  EXPECT_EQ(program_.data.read("03-14-91.INV"), day);
}

}  // namespace
}  // namespace qdn::franlog
