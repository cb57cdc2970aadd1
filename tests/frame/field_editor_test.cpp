/*
 * Drives editField with scripted keys and checks the text it returns, the cells and colours it
 * draws, the beeps and the way it ends. Editor holds a headless program and fills its field
 * request; a test adds limits or actions, scripts the keys and then calls run, which turns the
 * exceptions of the entry into an Outcome. The request, the hand-over state and the result all
 * live in the program's context, so a test can also see which settings an entry used up. When the
 * script runs out, the entry counts as still waiting, which lets a test look at the screen in the
 * middle of typing.
 */
#include "frame/field_editor.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>

#include "frame/control_flow.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using platform::Key;

// The guide character marks the free places of a field that the old value does not fill.
std::string guides(int n) { return std::string(static_cast<std::size_t>(n), '\x16'); }
const std::string block = "\xdb";

// How an entry came out: ended with a text, abandoned with a key and action, or still waiting
// when the script ran out.
struct Outcome {
  // Waiting is the default because the handler for the end of the script sets nothing.
  enum Kind { ended, abandoned, waiting } kind = waiting;
  std::string text;
  EntryAbandoned left;
};

struct Editor {
  // The default program shows its messages on row 21, which pollsShowing also takes as its default
  // row.
  explicit Editor(ProgramId id = ProgramId::cusstats) : program(id) {}

  // Row 5 and column 10 are fixed because cells and pairs read from there. The limits are left
  // alone, so a test that depends on them sets them through request().
  Editor& field(int type, int length, std::string fieldTemplate = "") {
    FieldRequest& request = program.context.field;
    request.fieldType = type;
    request.fieldLength = length;
    request.fieldRow = 5;
    request.fieldColumn = 10;
    request.fieldTemplate = std::move(fieldTemplate);
    return *this;
  }
  FieldRequest& request() { return program.context.field; }
  HandOverState& state() { return program.context.state; }
  platform::ScriptedKeyboard& keys() { return program.keys(); }

  Outcome run() {
    Outcome outcome;
    try {
      editField(program.context);
      outcome.kind = Outcome::ended;
    } catch (const EntryAbandoned& left) {
      outcome.kind = Outcome::abandoned;
      outcome.left = left;
    } catch (const platform::ScriptEnded&) {
    }
    // The text is read after all three ways out, so an abandoned or waiting entry reports what was
    // typed so far.
    outcome.text = program.context.result.fieldText;
    return outcome;
  }
  // The field's cells from its start.
  std::string cells(int n) const { return program.text(5, 10, n); }
  std::string pairs(int n) const { return program.pairs(5, 10, n); }

  testing::HeadlessProgram program;
};

// Typed keys, the text the entry ends with, and the beeps on the way.
struct Typing {
  int type;
  int length;
  // The maximum stands before the minimum, so a row with 100, -100 allows values from -100 to 100.
  Number max;
  Number min;
  std::string keys;
  Outcome::Kind kind;
  std::string text;
  int beeps;
};

TEST(EditField, TypingEachFieldType) {
  // A character that doesn't fit is dropped with a beep and typing goes on. With a maximum of 100,
  // "101" stops at "10", because the last 1 would make 101. In the menu row "503" with a maximum
  // of 4, the 5 is too large and the 0 is refused, which makes two beeps, and the 3 ends the entry
  // without Enter. The minimum is tested only at Enter, so "3" below 5 beeps there and stays open
  // for correction.
  const Typing cases[] = {
      {1, 5, 0, 0, "abc\r", Outcome::ended, "abc", 0},
      {1, 3, 0, 0, "abcd\r", Outcome::ended, "abc", 1},   // "TOO LARGE!", then Enter
      {1, 3, 0, 0, "a\tb\r", Outcome::ended, "ab", 1},    // Tab beeps
      {1, 3, 0, 0, "a\x1b\r", Outcome::ended, "a\x1b", 0},  // Esc with no escape action
      {2, 9, 0, 0, "y\r", Outcome::ended, "Y", 0},
      {2, 9, 0, 0, "2\r", Outcome::ended, "N", 0},
      {2, 9, 0, 0, "xN\r", Outcome::ended, "N", 1},
      {2, 9, 0, 0, "YN\r", Outcome::ended, "Y", 1},
      {7, 1, 0, 0, "n", Outcome::ended, "N", 0},          // no Enter needed
      {7, 1, 0, 0, "q1", Outcome::ended, "Y", 1},
      {3, 4, 0, 0, "12/25/1988\r", Outcome::ended, "12-25-1988", 0},
      {3, 4, 0, 0, "12-25-19881\r", Outcome::ended, "12-25-1988", 1},
      {3, 4, 0, 0, "1a2\r", Outcome::ended, "12", 1},
      {4, 5, 100, 0, "101\r", Outcome::ended, "10", 1},
      {4, 5, 100, -100, "-5-\r", Outcome::ended, "-5", 1},
      {4, 5, 100, 0, "1.5\r", Outcome::ended, "15", 1},
      {4, 3, 99999, 0, "1234\r", Outcome::ended, "123", 1},
      {5, 6, 1000, 0, "1.5.2\r", Outcome::ended, "1.52", 1},
      {5, 6, 1000, 0, "1.5\b\b.2\r", Outcome::ended, "1.2", 0},  // the point deleted, a new one
      {5, 6, 1000, -100, "-.5\r", Outcome::ended, "-.5", 0},
      {6, 1, 4, 0, "503", Outcome::ended, "3", 2},         // too large, refused, chosen
      {4, 5, 100, 5, "\r", Outcome::ended, "", 0},          // empty: no minimum check
      {5, 5, 100, 5, "\r", Outcome::ended, "", 0},
      {4, 5, 100, 5, "3\r\b7\r", Outcome::ended, "7", 1},   // "TOO SMALL!", then corrected
      {7, 1, 0, 0, "\b", Outcome::waiting, "", 1},          // Backspace at the start beeps
  };
  for (const Typing& c : cases) {
    // A new editor for each row keeps the beep count and the request of one row out of the next.
    Editor editor;
    editor.field(c.type, c.length);
    editor.request().fieldMax = c.max;
    editor.request().fieldMin = c.min;
    editor.keys().type(c.keys);
    Outcome outcome = editor.run();
    std::string what = "type " + std::to_string(c.type) + " keys \"" + c.keys + "\"";
    EXPECT_EQ(outcome.kind, c.kind) << what;
    EXPECT_EQ(outcome.text, c.text) << what;
    EXPECT_EQ(editor.program.beeps(), c.beeps) << what;
  }
}

TEST(EditField, DrawsBlockAndGuideThenTypingAndBackspace) {
  Editor editor;
  // The trailing spaces of the old value are there to be trimmed; the check below expects "AB".
  editor.field(1, 5, "AB   ");
  editor.request().trailClear = 2;
  // The field takes columns 10 to 15, five characters and one more place for the block. The Zs
  // start right behind it at column 16, so a trailClear of 2 must wipe two of them and spare the
  // one at column 18.
  editor.program.headless.console.writeCells(5, 16, "ZZZZ", 7);
  editor.keys().type("xy");
  editor.run();  // waiting for more
  EXPECT_EQ(editor.request().fieldTemplate, "AB");
  EXPECT_EQ(editor.request().trailClear, 0);
  EXPECT_EQ(editor.cells(9), "xy" + block + guides(3) + "  Z");
  EXPECT_EQ(editor.pairs(8), "33533322");

  Editor back;
  back.field(1, 5, "AB");
  // The old value is drawn one place to the right of the block, A at column 11 and B at column 12.
  // After "xy" the block covers the B; Backspace moves the block back to column 11 and must bring
  // the B back.
  back.keys().type("xy\b");
  back.run();
  EXPECT_EQ(back.cells(6), "x" + block + "B" + guides(3));
  EXPECT_EQ(back.pairs(6), "353333");
  // The cells just drawn used pairs 3 and 5, yet the console is left in pair 2 for whatever is
  // written next.
  EXPECT_EQ(back.program.context.console().attribute(), pairAttribute(back.program.context, 2));
}

TEST(EditField, TheFirstDrawing) {
  Editor editor;
  editor.field(2, 7, "Y");
  editor.run();
  // A yes/no field is one character long whatever the caller asked for, so the 7 is overwritten in
  // the request itself and no guide characters follow the Y.
  EXPECT_EQ(editor.request().fieldLength, 1);
  EXPECT_EQ(editor.cells(3), block + "Y ");
  EXPECT_EQ(editor.pairs(2), "53");
}

TEST(EditField, EnterLeavesTheTextInPair2AndTheGuideBeyond) {
  Editor editor;
  editor.field(1, 5, "AB");
  // This flag and the next are set so that the checks at the end can show the entry clearing them.
  editor.request().quoteToApostrophe = 1;
  editor.program.context.result.reentryFlag = 1;
  editor.keys().type("x\"\r");
  Outcome outcome = editor.run();
  EXPECT_EQ(outcome.text, "x'");
  // The block stood at column 12 and is replaced by a blank in pair 2, while the guide from column
  // 13 on keeps pair 3.
  EXPECT_EQ(editor.cells(6), "x' " + guides(3));
  EXPECT_EQ(editor.pairs(6), "222333");
  // The setting lasts for one entry, so a caller that wants it again must set it before the next
  // one.
  EXPECT_EQ(editor.request().quoteToApostrophe, 0);
  EXPECT_EQ(editor.program.context.result.reentryFlag, 0);
}

TEST(EditField, QuoteStaysAQuoteUnlessAsked) {
  Editor editor;
  editor.field(1, 5);
  editor.keys().type("\"\r");
  EXPECT_EQ(editor.run().text, "\"");
}

TEST(EditField, GuideOfALongTemplateIsCutOnlyInFranlog) {
  Editor franlog(ProgramId::franlog);
  franlog.field(1, 5, "ABCDEFGH");
  franlog.run();
  // The old value is cut to the field's five characters in the request too, not just on the
  // screen.
  EXPECT_EQ(franlog.request().fieldTemplate, "ABCDE");
  EXPECT_EQ(franlog.cells(9), block + "ABCDE   ");

  Editor other(ProgramId::invregst);
  other.field(1, 5, "ABCDEFGH");
  // At first A to H fill columns 11 to 18. Typing x puts the block on column 11 over the A.
  // Backspace frees five places and fills them with the last five characters, DEFGH, in columns 11
  // to 15, while the old F, G and H at columns 16 to 18 stay.
  other.keys().type("x\b");
  other.run();
  EXPECT_EQ(other.request().fieldTemplate, "ABCDEFGH");
  // Backspace redraws the guide's last characters, as many as are free in the field.
  EXPECT_EQ(other.cells(9), block + "DEFGHFGH");
}

TEST(EditField, RightArrowTypesTheOldValueAndLeftArrowDeletes) {
  Editor editor;
  // The first two right arrows type A and B. The next two are past the end of the old value and
  // type spaces, and the left arrow then deletes one of these, which leaves "AB ".
  editor.field(1, 5, "AB");
  editor.keys()
      .press(Key::extendedKey(Key::rightCode))
      .press(Key::extendedKey(Key::rightCode))
      .press(Key::extendedKey(Key::rightCode))
      .press(Key::extendedKey(Key::rightCode))
      .press(Key::extendedKey(Key::leftCode))
      .type("\r");
  EXPECT_EQ(editor.run().text, "AB ");
  EXPECT_EQ(editor.program.beeps(), 0);

  Editor numeric;  // the typed template character goes through the type check
  numeric.field(4, 5, "A1");
  numeric.request().fieldMax = 100;
  // The right arrow offers the A, which an integer field refuses with a beep, so the text stays
  // empty.
  numeric.keys().press(Key::extendedKey(Key::rightCode)).type("\r");
  EXPECT_EQ(numeric.run().text, "");
  EXPECT_EQ(numeric.program.beeps(), 1);
}

TEST(EditField, FunctionKeys) {
  Editor disabled;
  disabled.field(1, 5);
  // F5 has no action here, so it only beeps and the letters on both sides of it are kept.
  disabled.keys().type("a").press(Key::function(5)).type("b\r");
  EXPECT_EQ(disabled.run().text, "ab");
  EXPECT_EQ(disabled.program.beeps(), 1);

  Editor enabled;
  enabled.field(1, 5);
  // The actions are indexed by the number of the function key, so element 5 belongs to F5.
  enabled.state().functionKeyAction[5] = 1;
  enabled.keys().type("a").press(Key::function(5));
  Outcome outcome = enabled.run();
  // Stops the test here on failure, since the key and action mean something only for an abandoned
  // entry.
  ASSERT_EQ(outcome.kind, Outcome::abandoned);
  EXPECT_EQ(outcome.left.key, 5);
  EXPECT_EQ(outcome.left.action, 1);
  EXPECT_EQ(enabled.program.context.result.fieldKey, 5);
  EXPECT_EQ(outcome.text, "a");
}

TEST(EditField, F2IsEnterOnlyWhileItsActionIs1) {
  Editor enter;
  enter.field(4, 5);
  enter.request().fieldMax = 100;
  enter.state().functionKeyAction[2] = 1;
  // No Enter is scripted, so the entry can end only because F2 stands in for it.
  enter.keys().type("42").press(Key::function(2));
  Outcome outcome = enter.run();
  EXPECT_EQ(outcome.kind, Outcome::ended);
  EXPECT_EQ(outcome.text, "42");

  Editor action;
  action.field(1, 5);
  // Any action but 1 makes F2 an ordinary function key; 2 leaves the entry with that number.
  action.state().functionKeyAction[2] = 2;
  action.keys().press(Key::function(2));
  outcome = action.run();
  ASSERT_EQ(outcome.kind, Outcome::abandoned);
  EXPECT_EQ(outcome.left.key, 2);
  EXPECT_EQ(outcome.left.action, 2);
}

// An action from a damaged hand-over state still leaves the entry with a whole number in the
// range of the state's integers, never through an undefined conversion.
TEST(EditField, AnActionBeyondAnyNumberLeavesWithABoundedOne) {
  struct Case {
    Number stored;
    int action;
  };
  // Values beyond the 16-bit range stop at its nearest end. NaN is neither above nor below a
  // bound, since every ordered comparison with it is false, so its result has to be fixed
  // separately; the entry gives the lowest number.
  const Case cases[] = {
      {3, 3},
      {1e30F, 32767},
      {-1e30F, -32768},
      {std::numeric_limits<Number>::infinity(), 32767},
      {std::numeric_limits<Number>::quiet_NaN(), -32768},
  };
  for (const Case& c : cases) {
    Editor editor;
    editor.field(1, 5);
    editor.state().functionKeyAction[7] = c.stored;
    editor.keys().press(Key::function(7));
    Outcome outcome = editor.run();
    ASSERT_EQ(outcome.kind, Outcome::abandoned) << c.stored;
    EXPECT_EQ(outcome.left.key, 7);
    EXPECT_EQ(outcome.left.action, c.action) << c.stored;
  }
}

TEST(EditField, OtherExtendedKeysBeep) {
  Editor editor;
  editor.field(1, 5);
  editor.keys()
      .press(Key::extendedKey(72))  // up arrow
      .press(Key::extendedKey(80))  // down arrow
      .press(Key::extendedKey(Key::function(10).code + 1))
      .type("\r");
  // The three keys beep without ending or changing the entry, so the Enter after them still works.
  EXPECT_EQ(editor.run().kind, Outcome::ended);
  EXPECT_EQ(editor.program.beeps(), 3);
}

TEST(EditField, EscLeavesForTheEscapeAction) {
  Editor editor;
  editor.field(4, 5);
  editor.request().escapeAction = 3;
  editor.keys().type("1\x1b");
  Outcome outcome = editor.run();
  ASSERT_EQ(outcome.kind, Outcome::abandoned);
  // Esc reports itself as key 11, the number after F10, so it can't be mistaken for a function
  // key.
  EXPECT_EQ(outcome.left.key, 11);
  EXPECT_EQ(outcome.left.action, 3);
  EXPECT_EQ(editor.program.context.result.fieldKey, 11);

  Editor ordinary;  // without an escape action Esc is a character a number refuses
  ordinary.field(4, 5);
  ordinary.request().fieldMax = 100;
  ordinary.keys().type("1\x1b\r");
  EXPECT_EQ(ordinary.run().text, "1");
  EXPECT_EQ(ordinary.program.beeps(), 1);
}

TEST(EditField, AltMacros) {
  Editor empty;
  empty.field(1, 9);
  empty.keys().press(Key::altDigit(3)).type("\r");
  EXPECT_EQ(empty.run().kind, Outcome::ended);
  EXPECT_EQ(empty.program.beeps(), 1);

  Editor typed;
  typed.field(1, 9);
  // The macros are indexed by digit, with Alt-0 in element 10. The macro carries its own Enter, so
  // the entry ends without another key.
  typed.state().altKeyMacro[10] = "MAC\r";  // Alt-0
  typed.keys().type("x").press(Key::altDigit(0));
  Outcome outcome = typed.run();
  EXPECT_EQ(outcome.kind, Outcome::ended);
  EXPECT_EQ(outcome.text, "xMAC");
  EXPECT_EQ(typed.program.beeps(), 0);

  Editor functionKey;  // character 205 of a macro is F5
  functionKey.field(1, 9);
  // The letters before the function key are typed first, so they are in the text when F5 abandons
  // the entry.
  functionKey.state().altKeyMacro[1] = "AB\xcd";
  functionKey.state().functionKeyAction[5] = 4;
  functionKey.keys().press(Key::altDigit(1));
  outcome = functionKey.run();
  ASSERT_EQ(outcome.kind, Outcome::abandoned);
  EXPECT_EQ(outcome.left.key, 5);
  EXPECT_EQ(outcome.left.action, 4);
  EXPECT_EQ(outcome.text, "AB");
}

TEST(EditField, MessagesOnTheProgramsMessageRow) {
  for (ProgramId id : {ProgramId::cuslabel, ProgramId::merch, ProgramId::cusstats,
                       ProgramId::invregst, ProgramId::franlog, ProgramId::misclist,
                       ProgramId::plyrlist}) {
    Editor editor(id);
    editor.field(1, 1);
    // Two of the programs put the message on row 23, the others on row 21; it fills ten columns
    // from column 68.
    int row = id == ProgramId::cuslabel || id == ProgramId::merch ? 23 : 21;
    std::string shown;
    std::string pairs;
    editor.keys().type("ab\r");
    // What the screen shows while the keyboard is polled.
    editor.program.context.keyboard().setBeforeWait([&] {
      std::string now = editor.program.text(row, 68, 10);
      // The message is gone by the time the entry ends, so its text and colours must be caught
      // during a poll. The first sighting is enough, and later polls leave it alone.
      if (shown.empty() && now == "TOO LARGE!") {
        shown = now;
        pairs = editor.program.pairs(row, 68, 10);
      }
    });
    EXPECT_EQ(editor.run().text, "a");
    EXPECT_EQ(shown, "TOO LARGE!") << static_cast<int>(id);
    EXPECT_EQ(pairs, std::string(10, '5'));
    EXPECT_EQ(editor.program.text(row, 68, 10), std::string(10, ' '));
  }
}

// Polls with the message on the screen, counted through the keyboard's before-poll hook.
int pollsShowing(Editor& editor, const std::string& message, int row = 21) {
  int count = 0;
  platform::Keyboard& keyboard = editor.program.context.keyboard();
  keyboard.setBeforeWait([&] {
    // Counts before each poll, so the poll that finds a key is counted along with the empty ones.
    if (editor.program.text(row, 68, 10) == message) ++count;
  });
  editor.run();
  // The hook refers to the local count, so it must be removed before this function returns.
  keyboard.setBeforeWait(nullptr);
  return count;
}

TEST(EditField, MessageGoesAfter700PollsAndTheKeyboardIsFlushed) {
  Editor editor;
  editor.field(1, 1);
  // The second letter is too many for one character and brings up the message. After 700 empty
  // polls it is removed and the keyboard flushed, so the Enter typed ahead is thrown away and does
  // not end the entry.
  editor.keys().type("ab").idle(700).typeAhead("\r");
  EXPECT_EQ(pollsShowing(editor, "TOO LARGE!"), 700);
  EXPECT_EQ(editor.program.text(21, 68, 10), std::string(10, ' '));
  EXPECT_EQ(editor.keys().discarded(), 1);
  EXPECT_EQ(editor.program.context.result.fieldText, "a");
}

TEST(EditField, KeyTypedWhileTheMessageShowsIsTaken) {
  struct Late {
    std::string after;  // the key that comes while the message shows
    Outcome::Kind kind;
    std::string text;
  };
  for (const Late& c : {Late{"\r", Outcome::ended, "a"}, Late{"\b\r", Outcome::ended, ""},
                        Late{"\x1b", Outcome::abandoned, "a"}}) {
    Editor editor;
    editor.field(1, 1);
    editor.request().escapeAction = 1;
    // With 699 empty polls the key arrives on the 700th, the last one before the flush, and so it
    // still counts. It also takes the message off the screen.
    editor.keys().type("ab").idle(699).type(c.after);
    EXPECT_EQ(pollsShowing(editor, "TOO LARGE!"), 700);
    EXPECT_EQ(editor.program.text(21, 68, 10), std::string(10, ' '));
    EXPECT_EQ(editor.program.context.result.fieldText, c.text);
  }
}

TEST(EditField, TooSmallMessage) {
  Editor editor(ProgramId::merch);
  editor.field(4, 5);
  editor.request().fieldMax = 100;
  editor.request().fieldMin = 10;
  // The message shows for the ten idle polls and for the one that finds the Backspace, eleven in
  // all. The 1 typed next is also below the minimum but passes, because only Enter tests it.
  editor.keys().type("9\r").idle(10).type("\b12\r");
  EXPECT_EQ(pollsShowing(editor, "TOO SMALL!", 23), 11);
  EXPECT_EQ(editor.program.context.result.fieldText, "12");
  EXPECT_EQ(editor.program.beeps(), 1);
}

TEST(EditField, NotANumberReadsAsZeroForTheMinimum) {
  Editor editor;
  editor.field(5, 5);
  editor.request().fieldMax = 100;
  editor.request().fieldMin = 1;
  // A lone minus sign counts as 0, which is below 1, so Enter is refused. The idle polls let the
  // message run out before the script ends.
  editor.keys().type("-\r").idle(700);
  Outcome outcome = editor.run();
  EXPECT_EQ(outcome.kind, Outcome::waiting);
  EXPECT_EQ(editor.program.beeps(), 1);
}

TEST(EditField, MenuChoice) {
  Editor editor;
  editor.field(6, 3, "template");
  editor.request().fieldMax = 4;
  editor.request().trailClear = 3;
  // The menu prompt is 20 characters long, so the choice goes to column 21 and the closing bracket
  // to column 22. The Zs right behind it show that trailClear is not applied to a menu choice.
  editor.program.headless.console.writeCells(24, 23, "ZZ", 7);
  editor.keys().type("3");
  Outcome outcome = editor.run();
  EXPECT_EQ(outcome.kind, Outcome::ended);
  EXPECT_EQ(outcome.text, "3");
  // Choosing blanks the closing bracket. The row and column in the request play no part, since the
  // prompt has its own place on row 24.
  EXPECT_EQ(editor.program.text(24, 1, 24), "Enter Selection -> (3 ZZ");
  EXPECT_EQ(editor.request().fieldTemplate, "");
  EXPECT_EQ(editor.request().trailClear, 3);

  Editor shown;
  shown.field(6, 1);
  shown.request().fieldMax = 9;
  shown.run();
  EXPECT_EQ(shown.program.text(24, 1, 22), "Enter Selection -> (" + block + ")");
  EXPECT_EQ(shown.program.pairOf(24, 21), 5);
}

TEST(EditField, MonthDayFieldsOnlyInCuslabel) {
  Editor cuslabel(ProgramId::cuslabel);
  cuslabel.field(8, 2);
  // The slash becomes a dash, and the length of 2 is forced to 5, so "12-25" fits and the extra 1
  // beeps.
  cuslabel.keys().type("12/251\r");
  Outcome outcome = cuslabel.run();
  EXPECT_EQ(outcome.text, "12-25");
  EXPECT_EQ(cuslabel.request().fieldLength, 5);
  EXPECT_EQ(cuslabel.program.beeps(), 1);

  for (ProgramId id : {ProgramId::cusstats, ProgramId::franlog, ProgramId::merch}) {
    Editor other(id);
    other.field(8, 5);
    // A field type the program doesn't have is a programming error and throws, rather than ending
    // as an entry.
    EXPECT_THROW(editField(other.program.context), std::logic_error);
  }
  Editor unknown;
  unknown.field(9, 5);
  EXPECT_THROW(editField(unknown.program.context), std::logic_error);
}

TEST(EditField, IdleLimitWaitsAndTakesTheKeyThatEndsTheWait) {
  Editor polling;  // no limit: every empty poll is made
  polling.field(1, 5);
  polling.state().functionKeyAction[5] = 1;
  polling.keys().idle(50).press(Key::function(5));
  EXPECT_EQ(polling.run().kind, Outcome::abandoned);
  EXPECT_EQ(polling.keys().emptyPolls(), 50);

  Editor waiting;  // past the limit the entry waits; the extended key that comes is used
  waiting.field(1, 5);
  waiting.state().keyboardIdleLimit = 5;
  waiting.state().functionKeyAction[5] = 1;
  waiting.keys().idle(50).press(Key::function(5));
  Outcome outcome = waiting.run();
  ASSERT_EQ(outcome.kind, Outcome::abandoned);
  EXPECT_EQ(outcome.left.key, 5);
  // About five empty polls are made before the wait takes over, far fewer than the 50 in the
  // script.
  EXPECT_LT(waiting.keys().emptyPolls(), 10);

  Editor arrow;
  arrow.field(1, 5, "Q");
  arrow.state().keyboardIdleLimit = 5;
  // The wait must pass on an extended key whole; the right arrow still types the Q of the old
  // value.
  arrow.keys().idle(50).press(Key::extendedKey(Key::rightCode)).type("\r");
  EXPECT_EQ(arrow.run().text, "Q");
}

TEST(EditField, AKeyStartsTheIdleCountAfresh) {
  Editor editor;
  editor.field(1, 5);
  editor.state().keyboardIdleLimit = 5;
  // Each pause stays below the limit of 5, but together they make 8. If the A did not reset the
  // count, the wait would begin during the second pause and fewer than 8 empty polls would be
  // made.
  editor.keys().idle(4).type("A").idle(4).type("B\r");
  EXPECT_EQ(editor.run().text, "AB");
  EXPECT_EQ(editor.keys().emptyPolls(), 8);  // no wait cut the second stretch short
}

TEST(EditField, StartClearsTheResult) {
  Editor editor;
  editor.field(1, 5);
  editor.program.context.result.fieldText = "old";
  editor.program.context.result.fieldKey = 7;
  // No key is scripted, so the old text and key can only have been cleared by the start of the
  // entry.
  editor.run();
  EXPECT_EQ(editor.program.context.result.fieldText, "");
  EXPECT_EQ(editor.program.context.result.fieldKey, 0);
}

}  // namespace
}  // namespace qdn
