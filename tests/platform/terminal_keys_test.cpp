// The keys a terminal's description declares, read from the terminfo database as the terminal
// keyboard reads them: a vt100's F5 to F10 are letters of the keypad's, which only the
// description tells from the keypad's digits.
#include <gtest/gtest.h>

#define NCURSES_NOMACROS 1
#include <curses.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/key_decoder.hpp"
#include "platform/terminal_keyboard.hpp"

namespace qdn::platform {
namespace {

// The declared keys of a terminal type, with ncurses set up for it on /dev/null.
std::vector<DeclaredKey> declaredKeysOf(const char* type) {
  FILE* out = std::fopen("/dev/null", "w");
  FILE* in = std::fopen("/dev/null", "r");
  SCREEN* screen = newterm(type, out, in);
  std::vector<DeclaredKey> declared;
  if (screen != nullptr) {
    declared = terminalDeclaredKeys();
    endwin();
    delscreen(screen);
  }
  std::fclose(out);
  std::fclose(in);
  return declared;
}

TEST(TerminalDeclaredKeys, FunctionKeysAreReadAsTheDescriptionSays) {
  struct Case {
    const char* type;
    std::string bytes;
    std::vector<Key> keys;
  };
  const Case cases[] = {
      {"vt100",
       "\x1bOP\x1bOt\x1bOu\x1bOv\x1bOl\x1bOw\x1bOx",
       {Key::function(1), Key::function(5), Key::function(6), Key::function(7), Key::function(8),
        Key::function(9), Key::function(10)}},
      {"linux",
       "\x1b[[A\x1b[[E\x1b[17~\x1b[21~",
       {Key::function(1), Key::function(5), Key::function(6), Key::function(10)}},
      // xterm declares nothing of the keypad's letters: the built-in reading stands.
      {"xterm", "\x1bOP\x1b[15~\x1bOt", {Key::function(1), Key::function(5), Key::typed('4')}},
  };
  for (const Case& c : cases) {
    std::vector<DeclaredKey> declared = declaredKeysOf(c.type);
    ASSERT_FALSE(declared.empty()) << "no description of " << c.type;
    KeyDecoder decoder(declared);
    decoder.feed(c.bytes);
    decoder.expire();
    std::vector<Key> keys;
    while (auto key = decoder.next()) keys.push_back(*key);
    EXPECT_EQ(keys, c.keys) << c.type;
  }
}

}  // namespace
}  // namespace qdn::platform
