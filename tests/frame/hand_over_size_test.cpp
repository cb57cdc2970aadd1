// The hand-over file is a few KB and private: one that is not a regular file, or is far larger
// than any state, is refused by name before a byte of it is read, without a wait.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "frame/hand_over_file.hpp"
#include "platform/file_checks.hpp"
#include "support/temp_directory.hpp"

namespace qdn {
namespace {

using testing::TempDirectory;

HandOverState someState() {
  HandOverState state;
  initHandOverState(state);
  state.dataDirectory = "/srv/store/";
  return state;
}

TEST(HandOverSize, NoFifoAndNothingPastTheCapIsRead) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* refusal;  // "" when read
  };
  const Case cases[] = {
      {"a state as written", [](const std::string& p) { writeHandOverFile(p, someState()); }, ""},
      {"a state made 3 GB",
       [](const std::string& p) {
         writeHandOverFile(p, someState());
         std::filesystem::resize_file(p, std::uintmax_t{3} << 30);
       },
       "is larger than"},
      {"a state one byte past the cap",
       [](const std::string& p) {
         writeHandOverFile(p, someState());
         std::filesystem::resize_file(p, platform::wholeFileCap + 1);
       },
       "is larger than"},
      {"a private FIFO", [](const std::string& p) { ::mkfifo(p.c_str(), 0600); },
       "is not a regular file"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempDirectory directory;
    std::string path = directory.file("handover");
    c.make(path);
    try {
      EXPECT_TRUE(readHandOverFile(path) == someState());
      EXPECT_STREQ(c.refusal, "") << "read";
    } catch (const HandOverFileError& error) {
      std::string message = error.what();
      EXPECT_STRNE(c.refusal, "") << message;
      EXPECT_NE(message.find("the hand-over file " + path + " " + c.refusal), std::string::npos)
          << message;
    }
  }
}

}  // namespace
}  // namespace qdn
