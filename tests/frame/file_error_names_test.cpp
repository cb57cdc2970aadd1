// Every error screen for a file names the file, as FILE NOT FOUND always did: a directory or a
// FIFO where a record file should be (75), a missing sort directory (76), and whatever else a
// file may fail with.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "frame/error_screen.hpp"
#include "frame/keys_file.hpp"
#include "frame/sort_file.hpp"
#include "platform/file_checks.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using testing::HeadlessProgram;

// A fault and the open that runs into it are separate so that the same fault can be combined with
// different ways of opening.
struct Case {
  const char* name;
  // Puts the fault in place and returns the file the message must name.
  std::function<std::string(HeadlessProgram&)> fault;
  // The open that meets it.
  std::function<void(HeadlessProgram&)> open;
  std::string message;  // before the name
};

// The file object is local, so a successful open leaves nothing behind. The tests only look at
// what the open throws.
void openCustomers(HeadlessProgram& program) {
  platform::RecordFile file;
  openShared(program.context.state, file, program.data.file("CUSTA-1.FIL"), 264);
}

void openKeys(HeadlessProgram& program) { program.context.keys.open(program.context.state); }

void openWorkFile(HeadlessProgram& program) {
  openSortFile(program.context, SortVariant::textKey);
}

// Creates the wrong kind of object under the name of a file: a named pipe or a directory. The path
// must still be free, and it is returned so that a fault can hand it on as the expected name.
std::string inPlaceOf(HeadlessProgram& program, const std::string& path, bool fifo) {
  (void)program;
  if (fifo) ::mkfifo(path.c_str(), 0644);
  else ::mkdir(path.c_str(), 0755);
  return path;
}

// The lambdas capture nothing and work on the program passed in, so the table can be built once
// while each case gets its own data directory.
const Case cases[] = {
    {"a directory for CUSTA-1.FIL",
     [](HeadlessProgram& p) {
       return inPlaceOf(p, p.data.file("CUSTA-1.FIL"), false);
     },
     openCustomers, " PATH/FILE ACCESS ERROR - "},
    {"a FIFO for CUSTA-1.FIL",
     [](HeadlessProgram& p) {
       return inPlaceOf(p, p.data.file("CUSTA-1.FIL"), true);
     },
     openCustomers, " PATH/FILE ACCESS ERROR - "},
    {"a directory for KEYS.FIL",
     [](HeadlessProgram& p) { return inPlaceOf(p, p.data.file("KEYS.FIL"), false); }, openKeys,
     " PATH/FILE ACCESS ERROR - "},
    {"a FIFO for KEYS.FIL",
     [](HeadlessProgram& p) { return inPlaceOf(p, p.data.file("KEYS.FIL"), true); }, openKeys,
     " PATH/FILE ACCESS ERROR - "},
    {"a directory for SORT.HLD",
     [](HeadlessProgram& p) { return inPlaceOf(p, p.data.file("SORT.HLD"), false); },
     openWorkFile, " PATH/FILE ACCESS ERROR - "},
    {"a FIFO for SORT.HLD, replaced by a file",
     [](HeadlessProgram& p) {
       // An empty name means that the open is expected to succeed: a work file may be replaced,
       // whereas a pipe in place of a data file is an error.
       inPlaceOf(p, p.data.file("SORT.HLD"), true);
       return std::string();
     },
     openWorkFile, ""},
    {"a configuration file past the cap",
     [](HeadlessProgram& p) {
       p.data.write("COMPANY.DTA", "");
       // One byte over the cap is enough. Resizing sets the length without the test having to
       // write that much data.
       std::filesystem::resize_file(p.data.file("COMPANY.DTA"), platform::wholeFileCap + 1);
       return p.data.file("COMPANY.DTA");
     },
     [](HeadlessProgram& p) { platform::readWholeFile(p.data.file("COMPANY.DTA")); },
     " OUT OF MEMORY - "},
    {"a missing sort directory",
     [](HeadlessProgram& p) {
       // The directory is only named, never created, so the failure is about the path and not
       // about the file in it. The message still names the full path of the file.
       p.context.state.sortDirectory = p.data.prefix() + "NO-SORT/";
       return p.context.state.sortDirectory + "SORT.HLD";
     },
     openWorkFile, " PATH NOT FOUND - "},
};

TEST(FileErrorNames, EachFailedOpenOfAFileNamesItOnTheScreen) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HeadlessProgram program;
    // The fault must come before the open, and its path is kept for the comparison.
    std::string named = c.fault(program);
    try {
      c.open(program);
      // Reached only when nothing was thrown, which is right just for the case without a name.
      EXPECT_TRUE(named.empty()) << "opened";
    } catch (const platform::PlatformError& error) {
      ProgramError shown = toProgramError(error);
      // The expected text is the message, the path and a closing blank, as in " PATH NOT FOUND - "
      // followed by the path of SORT.HLD and " ".
      EXPECT_EQ(errorMessage(shown.number(), shown.fileName()), c.message + named + " ");
    }
  }
}

// The whole screen, with names short enough for its row: the store in the current directory.
TEST(FileErrorNames, TheScreenShowsTheNameAfterTheNumber) {
  HeadlessProgram program;
  // The working directory belongs to the whole process, so it is remembered and put back for the
  // tests that follow.
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(program.data.path());
  program.context.state.dataDirectory = "";
  ::mkfifo("KEYS.FIL", 0644);
  // Stays empty if the open succeeds, which the assertion below then reports.
  std::optional<ProgramError> shown;
  try {
    openKeys(program);
  } catch (const platform::PlatformError& error) {
    shown = toProgramError(error);
  }
  // Restored before the assertion, because a failing ASSERT leaves the function at once.
  std::filesystem::current_path(previous);
  ASSERT_TRUE(shown);
  // Queued before onError so that a key is ready when the screen waits for one.
  program.keys().press(platform::Key::typed(13));
  onError(program.context, *shown, 7);
  EXPECT_EQ(program.text(3, 26, 8), " 75/0/0 ");
  // 35 cells are exactly the message with the eight-character name and its blanks on both sides. A
  // full path would not fit, hence the short name.
  EXPECT_EQ(program.text(3, 36, 35), " PATH/FILE ACCESS ERROR - KEYS.FIL ");
}

TEST(FileErrorNames, AnErrorOfNoFileStillShowsTheNumberAlone) {
  // Without a file name the message is empty even for numbers that have a text of their own.
  for (int number : {errors::pathFileAccess, errors::pathNotFound, errors::unknown, 5})
    EXPECT_EQ(errorMessage(number, ""), "") << number;
  // With a name, a number without its own text falls back to a general wording, so the file is
  // still shown.
  EXPECT_EQ(errorMessage(errors::unknown, "COMPANY.DTA"), " FILE - COMPANY.DTA ");
}

}  // namespace
}  // namespace qdn
