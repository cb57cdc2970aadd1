// The password levels of the settings: the entries named get their levels, the others stay
// blank, and a malformed text says what is wrong.
#include "frame/password_levels.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace qdn {
namespace {

TEST(PasswordLevels, TheNamedEntriesGetTheirLevelsAndTheOthersStayBlank) {
  const PasswordLevels levels = passwordLevelsFrom("8=3, 9=2, 10=1");
  EXPECT_EQ(levels[8], "3");
  EXPECT_EQ(levels[9], "2");
  EXPECT_EQ(levels[10], "1");
  for (int k : {0, 1, 7, 11, 60}) EXPECT_EQ(levels[static_cast<std::size_t>(k)], "") << k;
  EXPECT_EQ(passwordLevelsFrom(" 60 = -1 ,1=0")[60], "-1");
  EXPECT_EQ(passwordLevelsFrom("   "), PasswordLevels{});
}

TEST(PasswordLevels, AMalformedTextSaysWhatIsWrong) {
  const std::pair<const char*, const char*> cases[] = {
      {"8", "has no \"=\""},
      {"8=3,", "has no \"=\""},
      {"0=1", "names no entry from 1 to 60"},
      {"61=1", "names no entry from 1 to 60"},
      {"A=1", "names no entry from 1 to 60"},
      {"8=", "gives no level"},
      {"8=X", "gives no level"},
      {"8=12345", "gives no level"},
      {"8=3, 8=2", "a second time"},
  };
  for (const auto& [text, why] : cases) {
    try {
      passwordLevelsFrom(text);
      ADD_FAILURE() << text << " was taken";
    } catch (const std::invalid_argument& error) {
      EXPECT_NE(std::string(error.what()).find(why), std::string::npos)
          << text << ": " << error.what();
    }
  }
}

}  // namespace
}  // namespace qdn
