/*
 * Sends small jobs through the printer sinks, compares what comes out byte for byte, and checks
 * how trouble is reported. Bytes go in through write, which breaks lines at the set width and
 * carries the column from one call to the next; endJob closes the job and returns the column to
 * the margin. A capturing sink shows this in memory, while sinks made from destination strings
 * work on temporary files, a FIFO and /dev/full. Failure tests run the calls inside failureOf and
 * examine the PlatformError it hands back.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <thread>

#include "platform/platform_error.hpp"
#include "platform/port_status.hpp"
#include "platform/printer.hpp"
#include "support/printer_failures.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::allByteValues;
using qdn::testing::failureOf;
using qdn::testing::TempDirectory;


// The break goes in before the byte that would not fit, not after the last one that does, so ABCDE
// followed by its own line end at width 5 gets no second break. CR or LF alone returns the column
// to zero, escape and form feed bytes count like letters, and width 0 turns breaking off.
TEST(Printer, BreaksALineWhenAByteWouldPassTheWidth) {
  struct Case {
    int width;
    std::vector<std::string> writes;
    std::string printed;
  };
  const Case cases[] = {
      {5, {"ABCDE"}, "ABCDE"},
      {5, {"ABCDEF"}, "ABCDE\r\nF"},
      {5, {"ABCDE\r\n", "FGHIJ"}, "ABCDE\r\nFGHIJ"},
      {5, {"ABCDE\nF"}, "ABCDE\nF"},
      {5, {"ABC", "DEF"}, "ABCDE\r\nF"},
      {5, {"AB\rCDEFG"}, "AB\rCDEFG"},
      {3, {"ABCDEFGHIJ"}, "ABC\r\nDEF\r\nGHI\r\nJ"},
      {2, {"\x1b" "E\x0cX"}, "\x1b" "E\r\n\x0cX"},
      {0, {std::string(300, 'A')}, std::string(300, 'A')},
      {1, {"", "A", "", "B"}, "A\r\nB"},
      // Line ends of both kinds in one write, one kind long after the other.
      {5, {"ABCDEFG\nAB\rABCDEFGH\r\nX\nABCDEF"}, "ABCDE\r\nFG\nAB\rABCDE\r\nFGH\r\nX\nABCDE\r\nF"},
      {3, {"\n\nABCD\r\rABCD"}, "\n\nABC\r\nD\r\rABC\r\nD"},
  };
  for (const Case& c : cases) {
    CapturePrinter printer;
    printer.setLineWidth(c.width);
    for (const std::string& bytes : c.writes) printer.write(bytes);
    EXPECT_EQ(printer.bytes(), c.printed) << "width " << c.width << ", " << c.writes[0];
  }
}

TEST(Printer, ANewJobStartsAtTheLeftMargin) {
  CapturePrinter printer;
  printer.setLineWidth(3);
  printer.write("AB");
  // Without the return to the margin here the column would stand at 2, and CD would come out as C,
  // a break, then D.
  printer.endJob();
  printer.write("CD");
  printer.endJob();
  EXPECT_EQ(printer.bytes(), "ABCD");
  EXPECT_EQ(printer.jobs(), 2);
}

TEST(Printer, CaptureFailsOncePartWayThroughTheSendThatPassesTheMark) {
  CapturePrinter printer;
  printer.write("0");
  // The 0 sent before does not count towards the three: AB uses two, so the C of CDE still gets
  // through and D and E are lost. That spends the failure, and F prints normally.
  printer.failAfter(3, static_cast<int>(Failure::outOfPaper));
  printer.clear();
  printer.write("AB");
  PlatformError error = failureOf([&] { printer.write("CDE"); });
  EXPECT_EQ(error.failure(), Failure::outOfPaper);
  EXPECT_EQ(error.device(), "LPT1:");
  EXPECT_EQ(printer.bytes(), "ABC");
  printer.write("F");
  EXPECT_EQ(printer.bytes(), "ABCF");

  // A mark of 0 fails the next send before its first byte, though four bytes are already captured.
  printer.failAfter(0, static_cast<int>(Failure::deviceTimeout));
  EXPECT_EQ(failureOf([&] { printer.write("G"); }).failure(), Failure::deviceTimeout);
  EXPECT_EQ(printer.bytes(), "ABCF");
}

TEST(Printer, DestinationsChooseTheSinkAndItsDeviceName) {
  EXPECT_EQ(makePrinter("file:/tmp/out.prn")->deviceName(), "/tmp/out.prn");
  EXPECT_EQ(makePrinter("device:/dev/usb/lp0")->deviceName(), "/dev/usb/lp0");
  EXPECT_EQ(makePrinter("command:lp -d LABELS -o raw")->deviceName(), "lp");
  for (const char* wrong : {"", "LPT1:", "file:", "printer:/dev/lp0", "/dev/lp0"})
    EXPECT_THROW(makePrinter(wrong), std::invalid_argument) << wrong;
}

TEST(Printer, FileSinkAppendsEveryJobAndCreatesTheFileOnlyForBytes) {
  TempDirectory dir;
  auto printer = makePrinter("file:" + dir.file("report.prn"));
  // A job without bytes must not leave an empty file behind, so creating the file has to wait for
  // the first bytes.
  printer->endJob();
  EXPECT_FALSE(std::filesystem::exists(dir.file("report.prn")));

  dir.write("report.prn", "OLD");
  printer->setLineWidth(0);
  printer->write("JOB1\r\n");
  printer->endJob();
  printer->write(allByteValues());
  printer->endJob();
  EXPECT_EQ(dir.read("report.prn"), "OLDJOB1\r\n" + allByteValues());
}

TEST(Printer, FileSinkFailuresNameTheFileAndTheDevice) {
  TempDirectory dir;
  struct Case {
    std::string path;
    Failure failure;
  };
  // On Linux /dev/full opens normally and refuses writes with ENOSPC, which gives a full disk
  // without filling one.
  const Case cases[] = {
      {dir.file("NO-DIR/report.prn"), Failure::pathNotFound},
      {"/dev/full", Failure::diskFull},
  };
  for (const Case& c : cases) {
    auto printer = makePrinter("file:" + c.path);
    PlatformError error = failureOf([&] {
      printer->write("LINE\r\n");
      printer->endJob();
    });
    EXPECT_EQ(error.failure(), c.failure) << c.path;
    EXPECT_EQ(error.fileName(), c.path);
    EXPECT_EQ(error.device(), c.path);
  }
}

TEST(Printer, DeviceSinkNeverCreatesAndAMissingDeviceIsUnavailable) {
  TempDirectory dir;
  auto printer = makePrinter("device:" + dir.file("lp0"));
  PlatformError error = failureOf([&] { printer->write("X"); });
  EXPECT_EQ(error.failure(), Failure::deviceUnavailable);
  EXPECT_EQ(error.device(), dir.file("lp0"));
  EXPECT_FALSE(std::filesystem::exists(dir.file("lp0")));
}

// A FIFO stands in for a device: nobody at the other end is a device that is not there.
TEST(Printer, DeviceSinkDeliversEveryByteToTheDevice) {
  TempDirectory dir;
  std::string fifo = dir.file("lp0");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  auto printer = makePrinter("device:" + fifo);
  // A blocking open of a FIFO for writing would wait here for a reader; the sink has to report the
  // missing one instead.
  EXPECT_EQ(failureOf([&] { printer->write("X"); }).failure(), Failure::deviceUnavailable);

  std::string received;
  // The reader sees the end of the data when the last writer closes the FIFO, so the join below
  // depends on endJob closing the device while the printer still exists.
  std::thread reader([&] {
    std::ifstream in(fifo, std::ios::binary);
    received.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  });
  // Open the device only once the reader is there, as a printer that is switched on.
  while (true) {
    // The thread may not have opened the FIFO yet, so an unavailable device means another try. The
    // final comparison also shows that refused bytes, the X above included, are not sent later.
    try {
      printer->setLineWidth(0);
      printer->write(allByteValues());
      break;
    } catch (const PlatformError& error) {
      ASSERT_EQ(error.failure(), Failure::deviceUnavailable);
      std::this_thread::yield();
    }
  }
  std::string big(300000, 'p');  // more than the FIFO holds: the sink waits for room
  printer->write(big);
  printer->endJob();
  reader.join();
  EXPECT_EQ(received, allByteValues() + big);
}

TEST(Printer, TheParallelPortStatusNamesTheFailure) {
  struct Case {
    int status;
    std::optional<Failure> failure;
  };
  const int ready = portSelected | portNotError;
  // The rows fix which condition wins: paper out beats a missing portNotError, and a printer not
  // selected is a timeout even when portNotError is missing too, as status 0 shows.
  const Case cases[] = {
      {ready | 0x80 | 0x40, std::nullopt},
      {ready, std::nullopt},  // busy: the write waits
      {ready | portPaperOut, Failure::outOfPaper},
      {portSelected | portPaperOut, Failure::outOfPaper},
      {portNotError, Failure::deviceTimeout},
      {0, Failure::deviceTimeout},
      {portSelected, Failure::deviceFault},
  };
  for (const Case& c : cases)
    EXPECT_EQ(portStatusFailure(c.status), c.failure) << "status " << c.status;
}

}  // namespace
}  // namespace qdn::platform
