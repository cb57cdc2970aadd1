// A mapped file shows the file's bytes, all of them; what is no regular file is refused.
#include "platform/mapped_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "platform/platform_error.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

TEST(MappedFile, ShowsEveryByteOfTheFile) {
  testing::TempDirectory dir;
  // 70000 bytes are 17 pages of 4096 and 368 bytes more, so the end of the file lies inside a
  // page.
  std::string bytes(70000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
  dir.write("job.prn", bytes);
  dir.write("empty.prn", "");
  EXPECT_EQ(MappedFile(dir.file("job.prn")).bytes(), bytes);
  // POSIX mmap refuses a length of zero, so an empty file is a case of its own: it opens and shows
  // no bytes.
  EXPECT_TRUE(MappedFile(dir.file("empty.prn")).bytes().empty());
}

TEST(MappedFile, WhatIsNoRegularFileIsRefusedByName) {
  testing::TempDirectory dir;
  // Nobody opens the fifo for writing, so a plain blocking open for reading would hang here.
  ASSERT_EQ(::mkfifo(dir.file("fifo").c_str(), 0600), 0);
  for (const std::string& path : {dir.file("missing.prn"), dir.file("fifo"), dir.prefix()}) {
    try {
      MappedFile mapped(path);
      ADD_FAILURE() << path << " was mapped";
    } catch (const PlatformError& error) {
      EXPECT_EQ(error.fileName(), path);
    }
  }
}

}  // namespace
}  // namespace qdn::platform
