#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::TempDirectory;

enum class Own { kept, replaced, refused };

// What one name in the directory is, and what each check makes of it. make returns the owner
// the checks expect: this user, or, for a file of another owner where this test cannot give a
// file away, another user than the file's.
struct Case {
  const char* name;
  std::function<uid_t(const TempDirectory&, const std::string& path)> make;
  std::optional<Failure> read;   // readWholeFile: nullopt reads
  Own own;                       // openOwnFile
  std::optional<Failure> trust;  // checkTrusted: nullopt trusted
};

void writeFile(const std::string& path, const std::string& bytes, mode_t mode = 0644) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, mode);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::fchmod(fd, mode);
  ::close(fd);
}

uid_t plain(const TempDirectory&, const std::string& path) {
  writeFile(path, "settings");
  return ::geteuid();
}

// Root gives the file away; anyone else checks it against an owner that is not its own.
uid_t ofAnotherUser(const TempDirectory&, const std::string& path) {
  writeFile(path, "settings");
  if (::geteuid() == 0) return ::chown(path.c_str(), 4242, 4242) == 0 ? 0 : 1;
  return ::geteuid() + 1;
}

const std::string victim = "VICTIM";  // beside every case, what a planted link leads to

const Case cases[] = {
    {"a regular file", plain, std::nullopt, Own::kept, std::nullopt},
    {"an empty file",
     [](const TempDirectory&, const std::string& path) {
       writeFile(path, "");
       return ::geteuid();
     },
     std::nullopt, Own::kept, std::nullopt},
    {"a FIFO",
     [](const TempDirectory&, const std::string& path) {
       ::mkfifo(path.c_str(), 0644);
       return ::geteuid();
     },
     Failure::notRegularFile, Own::replaced, std::nullopt},
    {"a directory",
     [](const TempDirectory&, const std::string& path) {
       ::mkdir(path.c_str(), 0755);
       return ::geteuid();
     },
     Failure::notRegularFile, Own::refused, std::nullopt},
    {"a symlink to a file of the user",
     [](const TempDirectory& dir, const std::string& path) {
       std::filesystem::create_symlink(dir.file(victim), path);
       return ::geteuid();
     },
     std::nullopt, Own::replaced, std::nullopt},
    {"a symlink to a FIFO",
     [](const TempDirectory& dir, const std::string& path) {
       ::mkfifo(dir.file("PIPE").c_str(), 0644);
       std::filesystem::create_symlink(dir.file("PIPE"), path);
       return ::geteuid();
     },
     Failure::notRegularFile, Own::replaced, std::nullopt},
    {"a dangling symlink",
     [](const TempDirectory& dir, const std::string& path) {
       std::filesystem::create_symlink(dir.file("NOWHERE"), path);
       return ::geteuid();
     },
     Failure::fileNotFound, Own::replaced, Failure::fileNotFound},
    {"a second name of another file",
     [](const TempDirectory& dir, const std::string& path) {
       ::link(dir.file(victim).c_str(), path.c_str());
       return ::geteuid();
     },
     std::nullopt, Own::replaced, std::nullopt},
    {"a file one byte over the cap",
     [](const TempDirectory&, const std::string& path) {
       writeFile(path, "");
       std::filesystem::resize_file(path, wholeFileCap + 1);
       return ::geteuid();
     },
     Failure::tooLarge, Own::kept, std::nullopt},
    {"a file exactly at the cap",
     [](const TempDirectory&, const std::string& path) {
       writeFile(path, "");
       std::filesystem::resize_file(path, wholeFileCap);
       return ::geteuid();
     },
     std::nullopt, Own::kept, std::nullopt},
    {"a file of another owner", ofAnotherUser, std::nullopt, Own::replaced,
     Failure::foreignOwner},
    {"a group-writable file",
     [](const TempDirectory&, const std::string& path) {
       writeFile(path, "settings", 0664);
       return ::geteuid();
     },
     std::nullopt, Own::kept, Failure::writableByOthers},
    {"a world-writable file",
     [](const TempDirectory&, const std::string& path) {
       writeFile(path, "settings", 0646);
       return ::geteuid();
     },
     std::nullopt, Own::kept, Failure::writableByOthers},
    {"a missing file",
     [](const TempDirectory&, const std::string&) { return ::geteuid(); },
     Failure::fileNotFound, Own::replaced, Failure::fileNotFound},
};

// A name that is neither a regular file nor what openOwnFile replaced can only be the file it
// created: empty, regular, this user's, and the victim untouched.
void expectFreshFile(const TempDirectory& dir, const std::string& path) {
  struct stat status {};
  ASSERT_EQ(::lstat(path.c_str(), &status), 0);
  EXPECT_TRUE(S_ISREG(status.st_mode));
  EXPECT_EQ(status.st_uid, ::geteuid());
  EXPECT_EQ(status.st_nlink, 1U);
  EXPECT_EQ(dir.read(victim), "precious");
}

TEST(FileChecks, EachKindOfNameAsTheReaderTheWorkFileAndTheStrictModesSeeIt) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    writeFile(dir.file(victim), "precious");
    std::string path = dir.file("FILE");
    uid_t owner = c.make(dir, path);

    try {
      std::string content = readWholeFile(path);
      EXPECT_FALSE(c.read) << "read " << content.size() << " bytes";
    } catch (const PlatformError& error) {
      ASSERT_TRUE(c.read) << error.what();
      EXPECT_EQ(error.failure(), *c.read) << error.what();
      EXPECT_EQ(error.fileName(), path);
    }

    try {
      checkTrusted(path, owner);
      EXPECT_FALSE(c.trust) << "trusted";
    } catch (const PlatformError& error) {
      ASSERT_TRUE(c.trust) << error.what();
      EXPECT_EQ(error.failure(), *c.trust) << error.what();
      EXPECT_EQ(error.fileName(), path);
    }

    // A regular file there before is held open: a kept file shows the write through it, a
    // replaced one (unlinked, its inode number perhaps given to the new file) does not.
    int before = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK);
    try {
      int fd = openOwnFile(path, O_RDWR, owner);
      ASSERT_EQ(::write(fd, "work", 4), 4);
      ::close(fd);
      ASSERT_NE(c.own, Own::refused) << "opened";
      std::string seen(4, ' ');
      bool same = before >= 0 && ::pread(before, seen.data(), 4, 0) == 4 && seen == "work";
      EXPECT_EQ(same, c.own == Own::kept);
      if (c.own == Own::replaced) {
        expectFreshFile(dir, path);
        EXPECT_EQ(dir.read("FILE"), "work");
      }
    } catch (const PlatformError& error) {
      EXPECT_EQ(c.own, Own::refused) << error.what();
      EXPECT_EQ(error.fileName(), path);
    }
    if (before >= 0) ::close(before);
    EXPECT_EQ(dir.read(victim), "precious");
  }
}

TEST(FileChecks, ADirectoryOthersMayWriteMakesItsFilesUntrusted) {
  TempDirectory dir;
  std::string shared = dir.file("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 0755), 0);
  writeFile(shared + "/qdn.conf", "settings");
  EXPECT_NO_THROW(checkTrusted(shared + "/qdn.conf"));
  for (mode_t mode : {mode_t{0775}, mode_t{0757}, mode_t{01777}}) {
    SCOPED_TRACE(mode);
    ::chmod(shared.c_str(), mode);
    try {
      checkTrusted(shared + "/qdn.conf");
      ADD_FAILURE() << "trusted";
    } catch (const PlatformError& error) {
      EXPECT_EQ(error.failure(), Failure::writableByOthers);
      EXPECT_EQ(error.fileName(), shared);  // the directory is named, not the file
      EXPECT_NE(std::string(error.what()).find("writable by other users"), std::string::npos);
    }
  }
}

// A device is never unlinked: refused as a work file, written as it is by a sink that asks for
// devices. The node is made in the test's own directory, so nothing of the system is at stake.
TEST(FileChecks, ADeviceIsRefusedOrUsedButNeverReplaced) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root makes device nodes";
  TempDirectory dir;
  std::string path = dir.file("NULL");
  ASSERT_EQ(::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)), 0);
  try {
    readWholeFile(path);
    ADD_FAILURE() << "read";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.failure(), Failure::notRegularFile);
  }
  try {
    ::close(openOwnFile(path, O_RDWR));
    ADD_FAILURE() << "opened as a work file";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.failure(), Failure::notRegularFile);
  }
  int fd = openOwnFile(path, O_WRONLY | O_APPEND, ::geteuid(), true);
  EXPECT_EQ(::write(fd, "x", 1), 1);
  ::close(fd);
  struct stat status {};
  ASSERT_EQ(::lstat(path.c_str(), &status), 0);
  EXPECT_TRUE(S_ISCHR(status.st_mode));
}

// Another user's file that this user may not even open is replaced all the same. Root plays
// the other user in a child of the test, in a directory both may write.
TEST(FileChecks, AFileThisUserMayNotOpenIsReplacedWhenItIsAnotherUsers) {
  if (::geteuid() != 0) GTEST_SKIP() << "only root can act as another user";
  TempDirectory dir;
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  std::string path = dir.file("P.OUT");
  writeFile(path, "planted", 0600);
  pid_t child = ::fork();
  if (child == 0) {
    if (::setgid(4242) != 0 || ::setuid(4242) != 0) _exit(2);
    try {
      int fd = openOwnFile(path, O_WRONLY | O_APPEND);
      bool written = ::write(fd, "job", 3) == 3;
      ::close(fd);
      _exit(written ? 0 : 3);
    } catch (...) {
      _exit(4);
    }
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  struct stat replaced {};
  ASSERT_EQ(::lstat(path.c_str(), &replaced), 0);
  EXPECT_EQ(replaced.st_uid, 4242U);
  EXPECT_EQ(dir.read("P.OUT"), "job");
}

TEST(FileChecks, AFileLongerThanItsSizeSaysIsRefusedAtTheCapToo) {
  TempDirectory dir;
  writeFile(dir.file("SMALL"), std::string(100, 'x'));
  int fd = ::open(dir.file("SMALL").c_str(), O_RDONLY);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(readCapped(fd, dir.file("SMALL"), 100), std::string(100, 'x'));
  ::lseek(fd, 0, SEEK_SET);
  EXPECT_THROW(readCapped(fd, dir.file("SMALL"), 99), PlatformError);
  ::close(fd);
  // A file of the proc kind reports no size and is longer than it says.
  fd = ::open("/proc/self/maps", O_RDONLY);
  ASSERT_GE(fd, 0);
  try {
    readCapped(fd, "/proc/self/maps", 10);
    ADD_FAILURE() << "read past the cap";
  } catch (const PlatformError& error) {
    EXPECT_EQ(error.failure(), Failure::tooLarge);
  }
  ::close(fd);
}

TEST(FileChecks, TheIdentityOfAWorkFileTellsAReplacementByASymlink) {
  TempDirectory dir;
  writeFile(dir.file(victim), "precious");
  std::string path = dir.file("SORT.HLD");
  FileIdentity found = prepareOwnFile(path);
  EXPECT_TRUE(isStillAt(found, path));
  std::filesystem::remove(path);
  std::filesystem::create_symlink(dir.file(victim), path);
  EXPECT_FALSE(isStillAt(found, path));
}

}  // namespace
}  // namespace qdn::platform
