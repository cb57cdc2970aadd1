// `menu --hash-password`: the password line as the item editor's keyboard delivers it, and a
// settings line the settings reader takes and the password matches.
#include "tools/menu/menu_hash_password.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>
#include <string>

#include "frame/password_hash.hpp"
#include "frame/settings.hpp"
#include "platform/key_decoder.hpp"
#include "support/temp_directory.hpp"

namespace qdn {
namespace {

using testing::TempDirectory;

// What the field editor gets when these bytes are typed on the terminal.
std::string typedOnTheKeyboard(std::string_view bytes) {
  // Takes the expected value from the platform's key decoder, one character for each key, so the
  // test needs no conversion table of its own.
  platform::KeyDecoder decoder;
  decoder.feed(bytes);
  std::string typed;
  while (std::optional<platform::Key> key = decoder.next()) typed += static_cast<char>(key->character);
  return typed;
}

TEST(MasterPasswordLine, ShouldBeTheCodesTheKeyboardDelivers) {
  // The last two samples are the longest allowed: 16 letters in 16 bytes and 16 accented letters
  // in 32 bytes, so the limit counts characters, not bytes.
  const char* lines[] = {"OWNER", "Sesame 42!", "caf\u00e9", "\u00c4rger\u00df\u00a3", "\u2591~",
                         "abcdefghijklmnop", "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
                         "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"};
  for (const char* line : lines)
    EXPECT_EQ(masterPasswordOfLine(line), typedOnTheKeyboard(line)) << line;
  // A fixed value besides the comparison: the line is UTF-8, where the accented e takes two bytes,
  // and the result is CP437, where it is the one code 82 hex.
  EXPECT_EQ(masterPasswordOfLine("caf\u00e9"), "caf\x82");
}

TEST(MasterPasswordLine, ShouldRefuseWhatTheDialogCannotBeGiven) {
  // The explicit length 4 keeps the NUL, at which a plain literal would end. The last row breaks
  // UTF-8 in several ways: a sequence cut short, a lead byte without its continuation, overlong
  // forms of the slash, a surrogate, and a code above U+10FFFF.
  const std::string lines[] = {
      "",
      "abcdefghijklmnopq",                      // 17 characters
      "\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
      "\u00e9\u00e9",                           // 17 characters in 34 bytes
      "tab\there", "del\x7f", std::string("nul\0", 4), "esc\x1b",
      "\u20ac uro",                             // no CP437 code
      "latin\xe9",                              // not UTF-8
      "cut\xc3", "\xc3(", "\xc0\xaf", "\xe0\x80\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80",
  };
  for (const std::string& line : lines)
    EXPECT_THROW(masterPasswordOfLine(line), std::invalid_argument) << '"' << line << '"';
}

struct ToolRun {
  int status;
  std::string out, err;
};

ToolRun hashPasswordOf(const std::string& input) {
  std::istringstream in(input);
  std::ostringstream out, err;
  int status = hashPassword(in, out, err);
  return {status, out.str(), err.str()};
}

// The line written goes into a settings file as it is, and the password typed matches it.
TEST(HashPassword, ShouldWriteASettingThatTheTypedPasswordMatches) {
  ToolRun run = hashPasswordOf("Caf\u00e9 Noir\n");
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.err, "");
  ASSERT_TRUE(run.out.starts_with("master_password_hash = pbkdf2-sha256:200000:")) << run.out;
  ASSERT_TRUE(run.out.ends_with("\n"));
  TempDirectory dir;
  dir.write("qdn.conf", run.out);
  // Reading the line back from a real file proves that it is valid settings syntax as well as a
  // valid hash.
  std::string stored = readSettings(dir.file("qdn.conf")).masterPassword;
  std::optional<PasswordHash> parsed = parsePasswordHash(stored);
  ASSERT_TRUE(parsed) << stored;
  EXPECT_EQ(parsed->salt.size(), 16U);
  // The hash is over the CP437 codes, so the letter that came in as two bytes matches as one.
  // Letter case counts too, as the next check shows.
  EXPECT_TRUE(passwordMatches(stored, "Caf\x82 Noir"));
  EXPECT_FALSE(passwordMatches(stored, "caf\x82 noir"));
}

TEST(HashPassword, ShouldTakeTheFirstLineWithoutItsLineEndAndANewSaltEachTime) {
  ToolRun first = hashPasswordOf("MANAGER\r\nsecond line\n");
  ToolRun again = hashPasswordOf("MANAGER");
  ASSERT_EQ(first.status, 0) << first.err;
  ASSERT_EQ(again.status, 0) << again.err;
  std::string prefix = "master_password_hash = ";
  // Cuts off the setting's name in front and the single line feed at the end, which leaves the
  // bare hash.
  std::string stored = first.out.substr(prefix.size(), first.out.size() - prefix.size() - 1);
  EXPECT_TRUE(passwordMatches(stored, "MANAGER"));
  EXPECT_NE(first.out, again.out);
}

TEST(HashPassword, ShouldWriteNothingButTheProblemWhenThereIsNoUsablePassword) {
  // The first three inputs hold no password, "seventeen letters" is itself 17 characters long and
  // so one over the limit, and the last is a control character.
  for (const std::string input : {"", "\n", "\r\n", "seventeen letters\n", "\x01\n"}) {
    ToolRun run = hashPasswordOf(input);
    EXPECT_EQ(run.status, 2) << '"' << input << '"';
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(run.err.starts_with("menu: ")) << run.err;
  }
}

}  // namespace
}  // namespace qdn
