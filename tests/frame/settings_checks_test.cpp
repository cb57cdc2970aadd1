// What a settings file must be before a line of it is read: a regular file of a sensible size,
// which nobody but the user (or root) owns or may write, in a directory nobody else may write.
// It names the printer command that runs and the directory programs are started from.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "frame/settings.hpp"
#include "platform/file_checks.hpp"
#include "support/scoped_variable.hpp"
#include "support/temp_directory.hpp"

namespace qdn {
namespace {

using testing::ScopedVariable;
using testing::TempDirectory;

const std::string content = "station = 4\n";

struct Case {
  const char* name;
  // Makes the settings file; returns its path, or "" when this user cannot make the case.
  std::function<std::string(const TempDirectory&)> make;
  const char* reason;  // in the message; "" when the file is read
};

std::string written(const TempDirectory& dir, mode_t mode) {
  dir.write("qdn.conf", content);
  ::chmod(dir.file("qdn.conf").c_str(), mode);
  return dir.file("qdn.conf");
}

const Case cases[] = {
    {"a file of the user's own", [](const TempDirectory& d) { return written(d, 0644); }, ""},
    {"a private file", [](const TempDirectory& d) { return written(d, 0600); }, ""},
    {"a FIFO",
     [](const TempDirectory& d) {
       ::mkfifo(d.file("qdn.conf").c_str(), 0644);
       return d.file("qdn.conf");
     },
     "not a regular file"},
    {"a directory",
     [](const TempDirectory& d) {
       ::mkdir(d.file("qdn.conf").c_str(), 0755);
       return d.file("qdn.conf");
     },
     "not a regular file"},
    {"a device", [](const TempDirectory&) { return std::string("/dev/null"); },
     "not a regular file"},
    {"a file past the cap",
     [](const TempDirectory& d) {
       std::string path = written(d, 0644);
       std::filesystem::resize_file(path, platform::wholeFileCap + 1);
       return path;
     },
     "too large"},
    {"a group-writable file", [](const TempDirectory& d) { return written(d, 0664); },
     "writable by other users"},
    {"a world-writable file", [](const TempDirectory& d) { return written(d, 0666); },
     "writable by other users"},
    {"a file of another user",
     [](const TempDirectory& d) {
       std::string path = written(d, 0644);
       if (::geteuid() != 0 || ::chown(path.c_str(), 4242, 4242) != 0) return std::string();
       return path;
     },
     "owned by another user"},
    {"a file in a directory others may write",
     [](const TempDirectory& d) {
       std::filesystem::create_directory(d.file("shared"));
       ::chmod(d.file("shared").c_str(), 0777);
       d.write("shared/qdn.conf", content);
       return d.file("shared/qdn.conf");
     },
     "writable by other users"},
};

TEST(SettingsChecks, OnlyARegularFileOfTheUserThatNobodyElseMayWriteIsRead) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    std::string path = c.make(dir);
    if (path.empty()) continue;  // only root can give a file away
    try {
      EXPECT_EQ(readSettings(path).stationNumber, "4");
      EXPECT_STREQ(c.reason, "") << "read";
    } catch (const std::runtime_error& error) {
      std::string message = error.what();
      EXPECT_STRNE(c.reason, "") << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      // The file is named, or for its directory the directory.
      EXPECT_NE(message.find(std::filesystem::path(path).parent_path().string()),
                std::string::npos) << message;
    }
  }
}

// Development mode once ran on the defaults when QDN_SETTINGS named something that read as
// empty; now the named thing must be a settings file.
TEST(SettingsChecks, QdnSettingsNamingADirectoryOrADeviceIsAnError) {
  TempDirectory dir;
  for (const std::string& named : {dir.path().string(), std::string("/dev/null")}) {
    ScopedVariable variable("QDN_SETTINGS", named.c_str());
    EXPECT_THROW(developmentSettings(), std::runtime_error) << named;
  }
}

// The suite's programs are built side by side, so the default is where the running program
// lies: for this test, the tests directory of the build, whatever the current directory.
TEST(SettingsChecks, TheProgramDirectoryDefaultsToTheRunningProgramsOwn) {
  TempDirectory elsewhere;
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(elsewhere.path());
  Settings defaults;
  std::filesystem::current_path(previous);
  std::string expected =
      std::filesystem::canonical(std::filesystem::path(QDN_BINARY_DIR) / "tests").string() + "/";
  EXPECT_EQ(defaults.programDirectory, expected);
  EXPECT_EQ(stationState(defaults).programDirectory, expected);
}

}  // namespace
}  // namespace qdn
