// A bordered screen on the frame: it shows what the keyboard delivers, so the terminal can be
// checked by eye or by a script, and leaves through the menu exit like every program.
#include <string>

#include "frame/numbers.hpp"
#include "frame/program_runner.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"

namespace {

using namespace qdn;

constexpr ProgramTraits frameCheck{.programName = "FRAMECHK.EXE",
                                   .exitTitle = "PROCEEDING TO REPORTS MENU",
                                   .exitToken = "FRAMECHK"};

std::string describe(platform::Key key) {
  // The trailing blanks wipe the leftover end of an earlier text, as when "character 5" follows
  // "character 255".
  if (!key.extended()) return "character " + std::to_string(key.character) + "    ";
  int n = key.number();
  // Alt keys 62 to 71 are the digits 1 to 9 and then 0: 62 gives 1, and 71 gives 10 % 10, so
  // Alt-0.
  std::string name = n >= 1 && n <= 10  ? "F" + std::to_string(n)
                     : n >= 62 && n <= 71 ? "Alt-" + std::to_string((n - 61) % 10)
                     : n == 17            ? "Left"
                     : n == 19            ? "Right"
                                          : "?";
  return "extended " + std::to_string(key.code) + " (" + name + ")    ";
}

void showScreen(ProgramContext& context) {
  showFrame(context, "QDN PLUS BACK OFFICE - SCREEN CHECK", 2);
  platform::Console& console = context.console();
  setPair(context, 1);
  console.writeLine("Press any key to see what the keyboard delivers.");
  console.writeLine();
  console.write("Guide ");
  console.write(std::string(10, '\x16'));
  // A hex escape swallows all hex digits that follow it, so the blank after \x1b is needed: a "b"
  // directly behind it would join the code.
  console.write("   arrows \x18\x19\x1a\x1b   blocks \xdb\xb2\xb1\xb0   box \xc9\xcd\xbb\xba\xc8\xbc");
  // Pairs 1 to 9 fill rows 7 to 15, clear of row 18, where the last key is shown.
  for (int pair = 1; pair <= 9; ++pair) {
    setPair(context, pair);
    console.locate(6 + pair, 1);
    console.write(" colour pair " + numberText(static_cast<Number>(pair)) + " ");
  }
  setPair(context, 1);
  console.locate(24, 1);
  console.write("[Esc] = Exit.");
}

// The screen is drawn once and each key rewrites only row 18. The loop has no end condition; Esc
// goes out through leaveToMenu.
void mainMenu(ProgramContext& context) {
  showScreen(context);
  for (;;) {
    platform::Key key = context.keyboard().wait();
    if (!key.extended() && key.character == platform::keys::escape) leaveToMenu(context);
    setPair(context, 2);
    context.console().locate(18, 1);
    context.console().write("Last key: " + describe(key));
  }
}

}  // namespace

int main() {
  return qdn::programMain(frameCheck, mainMenu, qdn::StoreConfiguration::skip);
}
