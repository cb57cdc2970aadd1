// The dialog box, its keys and the check. The level slots are compared first, so a right level
// password costs no hash; the master password is compared through its hash alone.
#include "merch/password_dialog.hpp"

#include <algorithm>
#include <string>

#include "frame/control_flow.hpp"
#include "frame/key_answers.hpp"
#include "frame/numbers.hpp"
#include "frame/password_hash.hpp"
#include "frame/screen_frame.hpp"

namespace qdn::merch {

namespace {

// Decides whether a function may be entered. checkPassword turns the function's setting into a
// level and, unless that is 0, lets ask run the dialog: draw the box, read the keys, test the text
// with opensLevel, wipe it, then answer or try again. Cancelling returns to the caller, while too
// many wrong passwords leave by an exception instead of a result.
constexpr std::string_view tune = "MF O2 T255 L16;A";
constexpr int longestPassword = 16;
constexpr int passwordSlotBase = 28;

std::string leadingBlanks(int room) {
  // Half the room, rounded up, centres a heading: "ADD INVENTORY" has 13 characters, so 32 - 13 =
  // 19 gives 10 blanks. A name too long for the room gets none rather than a negative count.
  return room > 0 ? std::string(static_cast<std::size_t>((room + 1) / 2), ' ') : std::string();
}

void wipe(std::string& typed) {
  // The overwrite has to come before clear, which leaves no range to fill.
  std::fill(typed.begin(), typed.end(), '\0');
  typed.clear();
}

void drawDialog(ProgramContext& context, std::string_view name, const Text& levelText, int row,
                int column) {
  const std::string rule(43, '\xCD');
  writeAt(context, row, column,
          leadingBlanks(32 - static_cast<int>(name.size())) + "  <<< " + std::string(name) + " >>>",
          1);
  writeAt(context, row + 1, column, "\xC9" + rule + "\xBB", 1);
  writeAt(context, row + 2, column, "\xBA ENTER PASSWORD: ", 1);
  writeAt(context, row + 2, column + 18, context.state.cursorBlockText, 5);
  // The blanks erase the stars of the attempt before, since the box is drawn again after a wrong
  // password.
  writeAt(context, row + 2, column + 18 + static_cast<int>(context.state.cursorBlockText.size()),
          std::string(25, ' '), 1);
  writeAt(context, row + 2, column + 44, "\xBA", 1);
  writeAt(context, row + 3, column, "\xC8" + rule + "\xBC", 1);
  const int shown = static_cast<int>(("LEVEL  " + levelText + "  REQUIRED").size());
  writeAt(context, row + 4, column, leadingBlanks(31 - shown) + "  <<< LEVEL ", 1);
  // The line is written in pieces because the level has its own colour pair; each piece starts
  // where the cursor was left by the one before.
  writeAt(context, context.console().cursorRow(), context.console().cursorColumn(), " " + levelText,
          3);
  writeAt(context, context.console().cursorRow(), context.console().cursorColumn(), " REQUIRED >>>",
          1);
}

void drawTyped(ProgramContext& context, std::size_t typed, int row, int column) {
  writeAt(context, row + 2, column + 18, std::string(typed, '*'), 1);
  writeAt(context, context.console().cursorRow(), context.console().cursorColumn(),
          context.state.cursorBlockText, 5);
  // Covers the old cursor block after a backspace, when the stars and the block move one cell
  // left.
  writeAt(context, context.console().cursorRow(), context.console().cursorColumn(), " ");
}

enum class Typed { done, cancelled };

// Steps 4 and 5: keys until Enter with a text, or a cancel.
Typed readPassword(ProgramContext& context, std::string& typed, int row, int column) {
  for (;;) {
    const platform::Key key = waitForKey(context);
    if (key.extended()) {
      beep(context);
      continue;
    }
    switch (key.character) {
      case platform::keys::backspace:
        if (typed.empty()) {
          beep(context);
          continue;
        }
        typed.back() = '\0';
        typed.pop_back();
        break;
      case platform::keys::escape: return Typed::cancelled;
      case platform::keys::enter:
        if (typed.empty()) return Typed::cancelled;
        return Typed::done;
      default:
        // Sixteen characters fit; a seventeenth cancels the dialog instead of being dropped.
        if (static_cast<int>(typed.size()) >= longestPassword) return Typed::cancelled;
        typed += static_cast<char>(key.character);
        break;
    }
    drawTyped(context, typed.size(), row, column);
  }
}

PasswordOutcome ask(ProgramContext& context, std::string_view name, int level, int row,
                    int column) {
  context.platform.sound.play(tune);
  const Text levelText = numberText(static_cast<Number>(level));
  for (int failures = 0;;) {
    std::string typed;
    drawDialog(context, name, levelText, row, column);
    const Typed outcome = readPassword(context, typed, row, column);
    const bool accepted = outcome == Typed::done && opensLevel(context.state, level, typed);
    // Comes after the check, which needs the text, and before every return or throw below, so that
    // each outcome passes through it.
    wipe(typed);
    if (outcome == Typed::cancelled) return PasswordOutcome::cancelled;
    if (accepted) return PasswordOutcome::accepted;
    // Wrong passwords 1 to 4 beep once and ask again; the fifth makes failures 5, clears the
    // screen and ends the program.
    if (++failures < passwordAttempts) {
      beep(context);
      continue;
    }
    for (int k = 0; k < 3; ++k) beep(context);
    context.console().clear();
    throw EndProgram{};
  }
}

}  // namespace

bool opensLevel(const HandOverState& state, int level, std::string_view typed) {
  // Level 3 tries slots 29 to 31, level 12 stops at slot 37, and a negative level skips the loop
  // and leaves only the master password.
  for (int v = 1; v <= std::min(level, highestPasswordLevel); ++v) {
    const Text& slot = state.companyText[static_cast<std::size_t>(passwordSlotBase + v)];
    if (!slot.empty() && slot == typed) return true;
  }
  return passwordMatches(state.station.masterPassword, typed);
}

PasswordOutcome checkPassword(ProgramContext& context, std::string_view name, int levelIndex,
                              int row, int column) {
  const double read =
      textToNumber(context.state.passwordLevel[static_cast<std::size_t>(levelIndex)]);
  // Clamped before the cast, as converting a double beyond the range of int is undefined.
  const int level = static_cast<int>(std::clamp(wholePart(read), -1.0e6, 1.0e6));
  if (level == 0) return PasswordOutcome::accepted;
  const PasswordOutcome outcome = ask(context, name, level, row, column);
  setPair(context, 2);
  return outcome;
}

}  // namespace qdn::merch
