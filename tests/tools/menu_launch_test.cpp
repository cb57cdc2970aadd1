/*
 * Checks how the arguments and the hand-over file decide the way the menu starts. A settings
 * option gives a first start with the directories from that file, no arguments give a return with
 * the state read from the hand-over file, and anything else is refused by an exception. The tests
 * call menuLaunch directly and look at the start kind, the state and the hand-over path it
 * returns, so no screen is involved.
 */
#include "tools/menu/menu_launch.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <stdexcept>

#include "frame/hand_over_file.hpp"
#include "support/temp_directory.hpp"

namespace qdn {
namespace {

using testing::TempDirectory;

TEST(MenuLaunch, TheSettingsOptionIsAFirstStartOnThatFile) {
  TempDirectory dir;
  dir.write("store.conf", "data_directory = data\nprogram_directory = /opt/qdn\n");
  HandOverState handed;
  // A valid hand-over file with another data directory lies ready, so the checks below also prove
  // that the settings option wins over it.
  handed.dataDirectory = "/from/the/hand-over/";
  writeHandOverFile(dir.file("handover"), handed);
  std::string file = dir.file("store.conf");
  for (const std::vector<std::string>& arguments :
       {std::vector<std::string>{"--settings", file}, {"--settings=" + file}}) {
    SCOPED_TRACE(arguments[0]);
    MenuLaunch launch = menuLaunch(arguments, dir.file("handover").c_str());
    EXPECT_EQ(launch.start, MenuStart::first);
    // The relative "data" is resolved against the settings file's own directory, and both
    // directories come back with a slash at the end.
    EXPECT_EQ(launch.state.dataDirectory, dir.prefix() + "data/");
    EXPECT_EQ(launch.state.programDirectory, "/opt/qdn/");
    EXPECT_EQ(launch.state.companyText[1], "");  // the menu loads the store's files itself
    EXPECT_EQ(launch.handOverPath, "");
  }
}

TEST(MenuLaunch, WithoutArgumentsTheHandedOverStateIsAReturn) {
  TempDirectory dir;
  HandOverState handed;
  initHandOverState(handed);
  handed.menuReturnToken() = "MTOKF";
  // One text slot is filled as a sample; the comparison of the whole state below covers the other
  // fields.
  handed.handOverText[77] = "kept";
  writeHandOverFile(dir.file("handover"), handed);
  MenuLaunch launch = menuLaunch({}, dir.file("handover").c_str());
  EXPECT_EQ(launch.start, MenuStart::returned);
  EXPECT_EQ(launch.state, handed);
  EXPECT_EQ(launch.handOverPath, dir.file("handover"));
}

TEST(MenuLaunch, ADamagedHandOverFileOrAnUnreadableSettingsFileIsRefused) {
  TempDirectory dir;
  dir.write("handover", "QDNHAND\x01garbage");
  ::chmod(dir.file("handover").c_str(), 0600);
  EXPECT_THROW(menuLaunch({}, dir.file("handover").c_str()), HandOverFileError);
  // A missing file is a runtime_error, while a file with an unknown setting is an
  // invalid_argument.
  std::vector<std::string> missing{"--settings", dir.file("none.conf")};
  EXPECT_THROW(menuLaunch(missing, nullptr), std::runtime_error);
  dir.write("bad.conf", "colour = blue\n");
  std::vector<std::string> bad{"--settings", dir.file("bad.conf")};
  EXPECT_THROW(menuLaunch(bad, nullptr), std::invalid_argument);
}

TEST(MenuLaunch, OtherArgumentsAreRefusedWithTheUsage) {
  const std::vector<std::string> cases[] = {
      {"--settings"},
      {"--settings="},
      {"--settings", ""},
      {"store.conf"},
      {"--settings", "a.conf", "b.conf"},
      {"--data", "x"},
  };
  for (const std::vector<std::string>& arguments : cases) {
    SCOPED_TRACE(arguments[0]);
    // Written as try and catch because the message must be the usage text, which a check of the
    // exception type alone would not show.
    try {
      menuLaunch(arguments, nullptr);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& refused) {
      EXPECT_STREQ(refused.what(), menuUsage);
    }
  }
}

}  // namespace
}  // namespace qdn
