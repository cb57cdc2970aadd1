/*
 * Drives writeAll against a full pipe, a pipe without a reader and failing descriptors, and checks
 * the errno value it returns for each.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <string>
#include <utility>

#include "platform/write_all.hpp"

namespace qdn::platform {
namespace {

// Owns both ends. Only the write end is non-blocking, so a full pipe refuses bytes at once instead
// of holding the writer in the kernel.
struct Pipe {
  Pipe() {
    if (pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("pipe");
    fcntl(ends[1], F_SETFL, O_NONBLOCK);
  }
  ~Pipe() {
    for (int fd : ends)
      if (fd >= 0) close(fd);
  }
  int ends[2] = {-1, -1};
};

TEST(WriteAll, AReaderThatTakesNothingEndsInATimeoutNotAHang) {
  Pipe pipe;
  // One MiB is far more than a Linux pipe holds by default, so part of it must stay unwritten.
  std::string job(1 << 20, 'x');
  EXPECT_EQ(writeAll(pipe.ends[1], job, std::chrono::milliseconds(20)), ETIMEDOUT);
  std::string taken(1 << 20, '\0');
  ssize_t got = read(pipe.ends[0], taken.data(), taken.size());
  EXPECT_GT(got, 0) << "what fitted was written";
}

TEST(WriteAll, AGoneReaderIsABrokenPipe) {
  Pipe pipe;
  close(std::exchange(pipe.ends[0], -1));
  // By default SIGPIPE ends the process; ignored, it lets the write fail with EPIPE instead.
  signal(SIGPIPE, SIG_IGN);
  EXPECT_EQ(writeAll(pipe.ends[1], "x", std::chrono::milliseconds(20)), EPIPE);
  signal(SIGPIPE, SIG_DFL);
}

TEST(WriteAll, AWriteErrorIsItsErrno) {
  int fd = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(writeAll(fd, "x", std::chrono::milliseconds(20)), ENOSPC);
  close(fd);
  EXPECT_EQ(writeAll(-1, "x", std::chrono::milliseconds(20)), EBADF);
}

}  // namespace
}  // namespace qdn::platform
