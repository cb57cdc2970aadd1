// The report shelf at the job boundary: what runPrintJob keeps, how it names and marks it, and
// that a shelf that cannot be written stops the report before a byte is printed.
#include "frame/shelved_job.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/error.hpp"
#include "frame/error_screen.hpp"
#include "frame/report_printer.hpp"
#include "platform/platform_error.hpp"
#include "platform/report_shelf.hpp"
#include "support/headless_program.hpp"
#include "support/worker_processes.hpp"

namespace qdn {
namespace {

using platform::ShelfEntry;
using testing::HeadlessProgram;

struct ShelvedProgram : HeadlessProgram {
  explicit ShelvedProgram(const std::string& onShelf) {
    context.state.station.reportShelf = onShelf;
    context.report.reportName = "Test Report";
  }
  void printJob(const std::string& bytes) {
    runPrintJob(context, [&] { printText(context, bytes); });
  }
};

std::string stationLines(int station, int count) {
  std::string bytes;
  for (int i = 0; i < count; ++i)
    bytes += "STATION " + std::to_string(station) + " LINE " + std::to_string(i) + "\r\n";
  return bytes;
}

// Four stations print at the same second onto one shelf: four names, four whole jobs, four
// indexes, and no part file left behind.
TEST(ReportShelf, FourStationsAtOnceKeepFourWholeJobs) {
  testing::TempDirectory shelf;
  testing::WorkerProcesses workers;
  testing::Pipe go;
  for (int station = 1; station <= 4; ++station)
    workers.start([&, station] {
      if (go.receive() != 'G') return 1;
      ShelvedProgram program(shelf.prefix());
      program.context.state.stationNumber() = std::to_string(station);
      // Many small writes, so that the stations' jobs overlap on the shelf.
      runPrintJob(program.context, [&] {
        for (int i = 0; i < 3000; ++i)
          printText(program.context,
                    "STATION " + std::to_string(station) + " LINE " + std::to_string(i) + "\r\n");
      });
      return 0;
    });
  go.send("GGGG");
  for (int code : workers.waitAll()) EXPECT_EQ(code, 0);
  std::vector<ShelfEntry> entries = platform::readShelf(shelf.prefix());
  ASSERT_EQ(entries.size(), 4u);
  std::vector<std::string> stations;
  for (const ShelfEntry& entry : entries) {
    stations.push_back(entry.station);
    std::string expected = stationLines(std::stoi(entry.station), 3000);
    EXPECT_EQ(platform::readShelvedPrint(shelf.prefix(), entry.stem), expected) << entry.stem;
    EXPECT_EQ(entry.bytes, static_cast<long long>(expected.size()));
    EXPECT_TRUE(entry.stem.starts_with("CUSLABEL-19900615-103000-")) << entry.stem;
  }
  std::sort(stations.begin(), stations.end());
  EXPECT_EQ(stations, (std::vector<std::string>{"1", "2", "3", "4"}));
  int files = 0;
  for (const auto& item : std::filesystem::directory_iterator(shelf.path())) {
    EXPECT_EQ(item.path().string().find(".part"), std::string::npos) << item.path();
    ++files;
  }
  EXPECT_EQ(files, 8);
}

// Each new job clears the oldest past the keep, whatever their names' programs.
TEST(ReportShelf, TheKeepRemovesTheOldestJobs) {
  testing::TempDirectory shelf;
  ShelvedProgram program(shelf.prefix());
  program.context.state.station.reportShelfKeep = 3;
  for (int minute = 0; minute < 5; ++minute) {
    program.headless.clock.set({1990, 6, 15, 10, minute, 0});
    program.context.report.reportName = "Job " + std::to_string(minute);
    program.printJob("JOB " + std::to_string(minute) + "\f");
  }
  std::vector<ShelfEntry> entries = platform::readShelf(shelf.prefix());
  std::vector<std::string> titles;
  for (const ShelfEntry& entry : entries) titles.push_back(entry.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"Job 4", "Job 3", "Job 2"}));
  EXPECT_FALSE(std::filesystem::exists(shelf.file("CUSLABEL-19900615-100000-0001.prn")));
  EXPECT_FALSE(std::filesystem::exists(shelf.file("CUSLABEL-19900615-100100-0001.idx")));
}

// A printer that fails mid-job: the job is kept as failed, with what was sent before the
// failure, so it can be printed again from the shelf.
TEST(ReportShelf, AJobWhosePrinterFailedIsKeptAsFailed) {
  testing::TempDirectory shelf;
  ShelvedProgram program(shelf.prefix());
  program.headless.printer.failAfter(4, static_cast<int>(platform::Failure::outOfPaper));
  EXPECT_THROW(program.printJob("LINE\r\n"), platform::PlatformError);
  std::vector<ShelfEntry> entries = platform::readShelf(shelf.prefix());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].ended, "failed");
}

// The subtitle is the title where there is one; pages are the printer's pages, a form feed
// and a page run past its length each making one.
TEST(ReportShelf, TitleAndPagesOfTheIndex) {
  testing::TempDirectory shelf;
  ShelvedProgram program(shelf.prefix());
  program.context.report.reportSubtitle = "Period 1";
  program.printJob("ONE\fTWO\f" + std::string(70, '\n') + "FOUR");
  std::vector<ShelfEntry> entries = platform::readShelf(shelf.prefix());
  ASSERT_EQ(entries.size(), 1u);
  EXPECT_EQ(entries[0].title, "Period 1");
  EXPECT_EQ(entries[0].pages, 4);
}

// A shelf that cannot be written stops the report before its first byte, as the error screen
// naming the shelf's file.
TEST(ReportShelf, AShelfThatCannotBeWrittenIsTheErrorScreenNamingIt) {
  testing::TempDirectory place;
  place.write("not-a-directory", "");
  std::string missing = place.prefix() + "not-a-directory/no-such-shelf/";
  ShelvedProgram program(missing);
  bool reportRan = false;
  try {
    runPrintJob(program.context, [&] {
      reportRan = true;
      printText(program.context, "LINE\r\n");
    });
    ADD_FAILURE() << "the report was taken as printed";
  } catch (const platform::PlatformError& error) {
    EXPECT_TRUE(error.fileName().starts_with(missing)) << error.fileName();
    program.keys().type("\r");
    onError(program.context, toProgramError(error), 1);
  }
  EXPECT_FALSE(reportRan);
  EXPECT_EQ(program.printed(), "");
  EXPECT_EQ(program.text(1, 7, 18), "  ERROR DETECTED  ");
  std::string screen;
  for (int row = 1; row <= 25; ++row) screen += program.headless.console.rowText(row);
  EXPECT_NE(screen.find("no-such-shelf"), std::string::npos) << screen;
}

}  // namespace
}  // namespace qdn
