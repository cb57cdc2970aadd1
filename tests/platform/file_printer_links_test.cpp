// The printer file may lie in a directory others write: a symlink or another user's file
// planted at its name is replaced, never printed into, while the user's own file keeps
// collecting job after job.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/printer.hpp"
#include "support/temp_directory.hpp"

namespace qdn::platform {
namespace {

using qdn::testing::TempDirectory;

TEST(FilePrinterLinks, APlantedNameIsReplacedAndTheUsersOwnFileAppendedTo) {
  struct Case {
    const char* name;
    bool plantLink;  // else a file of the user's own, with an earlier job
    std::string printed;
  };
  const Case cases[] = {
      {"a symlink to another file", true, "JOB\r\n"},
      {"the user's own file", false, "EARLIER\r\nJOB\r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory dir;
    dir.write("precious", "precious");
    if (c.plantLink) std::filesystem::create_symlink(dir.file("precious"), dir.file("P.OUT"));
    else dir.write("P.OUT", "EARLIER\r\n");
    auto printer = makePrinter("file:" + dir.file("P.OUT"));
    printer->write("JOB\r\n");
    printer->endJob();
    EXPECT_EQ(dir.read("precious"), "precious");
    EXPECT_FALSE(std::filesystem::is_symlink(dir.file("P.OUT")));
    EXPECT_EQ(dir.read("P.OUT"), c.printed);
  }
}

}  // namespace
}  // namespace qdn::platform
