// A program is started only when nobody but the user (or root) could have planted or changed
// it: the executable and the directory that holds it. A refused program is never run, and the
// refusal names it.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/platform_error.hpp"
#include "platform/processes.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::TempDirectory;

// replaceWith in a child, which ends as the program it starts would (exit 0, leaving a mark)
// or, when the start is refused, with 10 + the failure and the name it was refused under.
struct Outcome {
  int code = -1;
  std::string named;
};

Outcome startIn(const TempDirectory& dir, const std::string& program) {
  std::string namedFile = dir.file("named");
  pid_t child = ::fork();
  if (child == 0) {
    try {
      PosixProcesses().replaceWith(program, "C:\\QDN\\MENU.EXE", dir.file("state"));
    } catch (const PlatformError& error) {
      dir.write("named", error.fileName());
      _exit(10 + static_cast<int>(error.failure()));
    } catch (...) {
    }
    _exit(99);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, dir.read("named")};
}

TEST(ProgramTrust, AProgramOthersMayWriteOrInADirectoryOthersMayWriteIsNotStarted) {
  struct Case {
    const char* name;
    mode_t program, directory;
    int code;           // 0: started
    const char* named;  // the name of the refusal: the program, or its directory
  };
  const int refused = 10 + static_cast<int>(Failure::writableByOthers);
  const Case cases[] = {
      {"the user's own", 0755, 0755, 0, ""},
      {"executable by all, written by the user alone", 0711, 0711, 0, ""},
      {"group-writable", 0775, 0755, refused, "program"},
      {"world-writable", 0757, 0755, refused, "program"},
      {"in a world-writable directory", 0755, 0777, refused, "directory"},
      {"in a sticky world-writable directory", 0755, 01777, refused, "directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    std::string programs = dir.file("bin");
    ASSERT_EQ(::mkdir(programs.c_str(), 0755), 0);
    std::string menu = programs + "/menu";
    dir.write("bin/menu", "#!/bin/sh\ntouch \"$0.ran\"\n");
    ::chmod(menu.c_str(), c.program);
    ::chmod(programs.c_str(), c.directory);
    Outcome outcome = startIn(dir, menu);
    EXPECT_EQ(outcome.code, c.code);
    EXPECT_EQ(std::filesystem::exists(menu + ".ran"), c.code == 0);
    std::string named = std::string(c.named) == "program"     ? "C:\\QDN\\MENU.EXE"
                        : std::string(c.named) == "directory" ? programs
                                                              : "";
    EXPECT_EQ(outcome.named, named);
  }
}

}  // namespace
}  // namespace qdn::platform
