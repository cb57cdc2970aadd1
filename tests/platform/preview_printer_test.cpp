// The preview sink: each job becomes one numbered PDF and last.pdf, drawn by the real renderer
// of this build where it matters, and by small stand-in renderers where the test is about what
// the sink does with a renderer's answer (its arguments, its input, its exit status). Every
// failure names the PDF and the directory and leaves no file of the job behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/platform_error.hpp"
#include "platform/printer.hpp"
#include "support/printer_failures.hpp"
#include "support/temp_directory.hpp"
#include "support/worker_processes.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::allByteValues;
using qdn::testing::failureOf;
using qdn::testing::TempDirectory;

const std::string realRenderer = QDN_BINARY_DIR "/bin/prn2pdf";


// The preview directory lies inside the test's directory, beside the stand-in renderers and
// what they record, so that a listing of it shows only what the sink left there.
class PreviewPrinterTest : public ::testing::Test {
 protected:
  PreviewPrinterTest() { std::filesystem::create_directory(previews()); }

  std::string previews() const { return dir.file("previews"); }
  std::unique_ptr<Printer> preview(const std::string& with, PreviewCalibration calibration = {}) {
    return makePreviewPrinter({previews(), with, "test", calibration});
  }
  // A renderer that records its arguments and its input, writes a stand-in PDF, then runs
  // `then` (an exit status by default).
  std::string standIn(const std::string& name, const std::string& then = "exit 0") const {
    std::string path = dir.file(name);
    dir.write(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + dir.file(name + ".args") +
                        "'\ncat > '" + dir.file(name + ".input") + "'\nprintf 'PDF of " + name +
                        "'\n" + then + "\n");
    ::chmod(path.c_str(), 0755);
    return path;
  }
  std::string recorded(const std::string& file) const { return dir.read(file); }
  // The names in the preview directory, hidden ones too, sorted.
  std::vector<std::string> left() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(previews()))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string pdf(const std::string& name) const { return dir.read("previews/" + name); }
  static bool hasRenderer() { return std::filesystem::exists(realRenderer); }

  TempDirectory dir;
};

using Names = std::vector<std::string>;

TEST_F(PreviewPrinterTest, EachJobIsOneNumberedPdfAndLastPdfIsTheNewest) {
  if (!hasRenderer()) GTEST_SKIP() << "built without the print preview";
  auto printer = preview(realRenderer);
  printer->write("FIRST JOB\r\n\x0c");
  printer->endJob();
  EXPECT_EQ(left(), (Names{"last.pdf", "test-0001.pdf"}));
  EXPECT_EQ(pdf("test-0001.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(pdf("last.pdf"), pdf("test-0001.pdf"));

  printer->write("SECOND JOB, LONGER\r\nTWO LINES\r\n");
  printer->endJob();
  EXPECT_EQ(left(), (Names{"last.pdf", "test-0001.pdf", "test-0002.pdf"}));
  EXPECT_EQ(pdf("last.pdf"), pdf("test-0002.pdf"));
  EXPECT_NE(pdf("test-0002.pdf"), pdf("test-0001.pdf"));
}

TEST_F(PreviewPrinterTest, AJobWithoutBytesMakesNothing) {
  auto printer = preview(standIn("renderer"));
  printer->endJob();
  printer->endJob();
  EXPECT_EQ(left(), Names{});
  EXPECT_FALSE(std::filesystem::exists(dir.file("renderer.args")));
}

// The renderer reads the job as it was sent, byte for byte, on its standard input, and gets a
// fixed list of arguments: the stock when the paper has labels, and the calibration.
TEST_F(PreviewPrinterTest, TheRendererGetsTheJobAsSentAndFixedArguments) {
  struct Case {
    std::string name;
    Paper paper;
    PreviewCalibration calibration;
    std::string arguments;
  };
  Paper labels{"#4030", 8.5, 11, LabelStock{3.5, 15.0 / 16.0, 2, 3.5, 1, 11, 0.25, 0}};
  const Case cases[] = {
      {"plain paper", {}, {}, "-\n-\n--left-margin\n0.25\n--top-of-form\n0\n"},
      {"labels, calibrated", labels, {0.3, 0.125},
       "-\n-\n--paper\n3.5,0.9375,2,3.5,1,11,0.25,0\n--left-margin\n0.3\n--top-of-form\n0.125\n"},
  };
  for (const Case& c : cases) {
    auto printer = preview(standIn("renderer"), c.calibration);
    printer->setLineWidth(0);
    printer->setPaper(c.paper);
    printer->write(allByteValues());
    printer->write("\x1b");  // a job may end inside an escape sequence
    printer->endJob();
    EXPECT_EQ(recorded("renderer.args"), c.arguments) << c.name;
    EXPECT_EQ(recorded("renderer.input"), allByteValues() + "\x1b") << c.name;
    EXPECT_EQ(pdf("last.pdf"), "PDF of renderer") << c.name;
    std::filesystem::remove_all(previews());
    std::filesystem::create_directory(previews());
  }
}

// Another station, or an earlier run, may have printed into the directory: a job takes the
// number after the highest of this program, and one taken meanwhile sends it on to the next.
TEST_F(PreviewPrinterTest, NumbersGoOnPastThoseAnotherStationTook) {
  for (const char* name : {"test-0007.pdf", "other-0100.pdf", "test-0099.txt", "test-x.pdf"})
    dir.write(std::string("previews/") + name, "OLD");
  auto here = preview(standIn("renderer"));
  here->write("A");
  here->endJob();
  EXPECT_EQ(pdf("test-0008.pdf"), "PDF of renderer");

  auto otherStation = preview(standIn("renderer"));
  otherStation->write("B");
  otherStation->endJob();
  here->write("C");
  here->endJob();
  EXPECT_EQ(left(), (Names{"last.pdf", "other-0100.pdf", "test-0007.pdf", "test-0008.pdf",
                           "test-0009.pdf", "test-0010.pdf", "test-0099.txt", "test-x.pdf"}));
  EXPECT_EQ(recorded("renderer.input"), "C");
}

// What the renderer's answer means: 100 + errno is why the PDF could not be written; any
// other failure is a fault of the device, told with what the renderer said. The PDF named is
// the one the job would have made; the last good PDF stays as it was.
TEST_F(PreviewPrinterTest, ARendererThatFailsNamesThePdfAndLeavesNothing) {
  struct Case {
    std::string name;
    std::string then;
    Failure failure;
    std::string message;
  };
  const Case cases[] = {
      {"disk full", "exit " + std::to_string(100 + ENOSPC), Failure::diskFull, ""},
      {"write-protected", "exit " + std::to_string(100 + EROFS), Failure::writeProtected, ""},
      {"access denied", "exit " + std::to_string(100 + EACCES), Failure::accessDenied, ""},
      {"missing font",
       "echo 'prn2pdf: the font DejaVu Sans Mono is missing (fonts-dejavu-core)' >&2\n"
       "echo 'second line' >&2\nexit 2",
       Failure::deviceFault, "prn2pdf: the font DejaVu Sans Mono is missing (fonts-dejavu-core)"},
      {"killed", "kill -9 $$", Failure::deviceFault, "was stopped"},
  };
  for (const Case& c : cases) {
    auto good = preview(standIn("good"));
    good->write("GOOD");
    good->endJob();
    auto printer = preview(standIn("failing", c.then));
    printer->write("JOB");
    try {
      printer->endJob();
      ADD_FAILURE() << c.name << ": no failure";
    } catch (const PlatformError& error) {
      EXPECT_EQ(error.failure(), c.failure) << c.name;
      EXPECT_EQ(error.fileName(), "test-0002.pdf") << c.name;
      EXPECT_EQ(error.device(), previews()) << c.name;
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.name << ": " << error.what();
    }
    EXPECT_EQ(left(), (Names{"last.pdf", "test-0001.pdf"})) << c.name;
    EXPECT_EQ(pdf("last.pdf"), "PDF of good") << c.name;
    std::filesystem::remove_all(previews());
    std::filesystem::create_directory(previews());
  }
}

// The real renderer on a disk that fills up (a file-size limit on the process, which the
// renderer inherits): the spool of a few bytes fits, the PDF does not.
TEST_F(PreviewPrinterTest, ThePdfOfAFullDiskIsDiskFull) {
  if (!hasRenderer()) GTEST_SKIP() << "built without the print preview";
  testing::WorkerProcesses workers;
  pid_t worker = workers.start([&] {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{1024, 1024};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) return 2;
    auto printer = preview(realRenderer);
    printer->write("HELLO\r\n");
    try {
      printer->endJob();
      return 3;
    } catch (const PlatformError& error) {
      bool named = error.fileName() == "test-0001.pdf" && error.device() == previews();
      return error.failure() == Failure::diskFull && named ? 0 : 4;
    }
  });
  EXPECT_EQ(workers.wait(worker), 0);
  EXPECT_EQ(left(), Names{});
}

// A directory this user may not write refuses the job at its first byte. As root, whom no
// mode stops, the worker gives up root first.
TEST_F(PreviewPrinterTest, ADirectoryThatCannotBeWrittenRefusesTheJob) {
  std::string standInRenderer = standIn("renderer");  // before the directory is closed to the worker
  ::chmod(dir.path().c_str(), 0755);
  ::chmod(previews().c_str(), 0555);
  testing::WorkerProcesses workers;
  pid_t worker = workers.start([&] {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) return 2;
    auto printer = preview(standInRenderer);
    PlatformError error = failureOf([&] { printer->write("JOB"); });
    bool named = error.fileName() == "test-0001.pdf" && error.device() == previews();
    return error.failure() == Failure::accessDenied && named ? 0 : 4;
  });
  EXPECT_EQ(workers.wait(worker), 0);
  ::chmod(previews().c_str(), 0755);
  EXPECT_EQ(left(), Names{});
  EXPECT_FALSE(std::filesystem::exists(dir.file("renderer.args")));
}

TEST_F(PreviewPrinterTest, AMissingDirectoryIsAPathNotFound) {
  auto printer = makePreviewPrinter({dir.file("gone"), standIn("renderer"), "test", {}});
  PlatformError error = failureOf([&] { printer->write("JOB"); });
  EXPECT_EQ(error.failure(), Failure::pathNotFound);
  EXPECT_EQ(error.fileName(), "test-0001.pdf");
  EXPECT_EQ(error.device(), dir.file("gone"));
}

// Once the render has taken long enough to be seen, the caller may give it up: the renderer
// is stopped, the job is a timeout and leaves nothing.
TEST_F(PreviewPrinterTest, ARenderGivenUpIsStoppedAndATimeout) {
  auto printer = preview(standIn("renderer", "exec sleep 30"));
  printer->write("JOB");
  int asked = 0;
  PlatformError error = failureOf([&] { printer->endJob([&] { return ++asked < 3; }); });
  EXPECT_EQ(error.failure(), Failure::deviceTimeout);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(left(), Names{});
}

// The PDFs are named after the program: this one's file when none is given, and a name that
// could lead elsewhere is made plain.
TEST_F(PreviewPrinterTest, ThePdfsAreNamedAfterTheProgram) {
  struct Case {
    std::string programName;
    std::string pdf;
  };
  const Case cases[] = {
      {"", "platform_tests-0001.pdf"},
      {"../up/and away", "___up_and_away-0001.pdf"},
      {"CUSLABEL.EXE", "CUSLABEL_EXE-0001.pdf"},
  };
  for (const Case& c : cases) {
    auto printer = makePreviewPrinter({previews(), standIn("renderer"), c.programName, {}});
    printer->write("JOB");
    printer->endJob();
    Names expected{c.pdf, "last.pdf"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left(), expected) << c.programName;
    std::filesystem::remove_all(previews());
    std::filesystem::create_directory(previews());
  }
}

// The tests' capture printer keeps what a program printed and passes each job on as it is,
// on the paper the program set: its own line breaks are not made twice.
TEST_F(PreviewPrinterTest, ACapturePrinterPassesEachJobOnWithItsPaper) {
  auto printer = preview(standIn("renderer"));
  CapturePrinter capture;
  capture.passOn(*printer);
  Paper labels{"#4013", 8.5, 11, LabelStock{3.5, 0.9375, 1, 3.5, 1, 11, 0.25, 0}};
  capture.setPaper(labels);
  capture.write(std::string(85, 'X'));
  capture.setPaper({});  // too late for the paper of this job's first byte
  capture.setPaper(labels);
  capture.endJob();
  std::string printed = std::string(80, 'X') + "\r\n" + std::string(5, 'X');
  EXPECT_EQ(capture.bytes(), printed);
  EXPECT_EQ(recorded("renderer.input"), printed);
  EXPECT_NE(recorded("renderer.args").find("--paper\n3.5,0.9375,1,3.5,1,11,0.25,0\n"),
            std::string::npos);
  EXPECT_EQ(capture.jobPapers(), std::vector<Paper>{labels});
  EXPECT_EQ(left(), (Names{"last.pdf", "test-0001.pdf"}));
}

// No renderer, no preview: refused when the printer is made, as a bad destination is.
TEST_F(PreviewPrinterTest, APrinterWithoutARendererIsNeverMade) {
  std::string open = standIn("open");
  ::chmod(open.c_str(), 0777);
  struct Case {
    std::string name;
    std::function<void()> make;
    std::string message;
  };
  const Case cases[] = {
      {"none beside the program", [&] { makePrinter("preview:" + previews()); },
       "this build has no print preview: prn2pdf is not beside the program"},
      {"a missing one", [&] { preview(dir.file("gone/prn2pdf")); }, "cannot run"},
      {"one others may change", [&] { preview(open); }, "writable by other users"},
      {"no directory", [&] { makePreviewPrinter({"", standIn("renderer"), "test", {}}); },
       "needs a directory"},
  };
  for (const Case& c : cases) {
    try {
      c.make();
      ADD_FAILURE() << c.name << ": made";
    } catch (const std::invalid_argument& refused) {
      EXPECT_NE(std::string(refused.what()).find(c.message), std::string::npos)
          << c.name << ": " << refused.what();
    }
  }
}

}  // namespace
}  // namespace qdn::platform
