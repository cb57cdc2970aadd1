/*
 * Drives the field editor into its interrupt screen with queued keys and checks what is drawn and
 * where each answer leads. Interrupted sets up a field and queues two letters and Ctrl-C; answer
 * adds one more key, runs the editor and turns the exception it leaves by into a word.
 */
#include <gtest/gtest.h>

#include <string>

#include "frame/control_flow.hpp"
#include "frame/field_editor.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using platform::Key;

struct Interrupted {
  testing::HeadlessProgram program;

  Interrupted() {
    FieldRequest& field = program.context.field;
    field.fieldType = 1;
    field.fieldLength = 10;
    field.fieldRow = 5;
    field.fieldColumn = 10;
    program.keys().type("ab\x03");
  }
  // The entry after the key given at the interrupt screen: "end", "restart" or "other".
  std::string answer(Key key) {
    // Queued behind the Ctrl-C, so the editor takes it as the answer to the interrupt screen. The
    // run uses up the keys, so each case builds a new Interrupted.
    program.keys().press(key);
    try {
      editField(program.context);
    } catch (const EndProgram& end) {
      return end.status == 0 ? "end" : "end with " + std::to_string(end.status);
    } catch (const RestartAtMainMenu&) {
      return "restart";
    }
    return "other";
  }
};

TEST(InterruptScreen, TheScreenInPair1WithABeep) {
  Interrupted interrupted;
  // The outcome is ignored: the screen keeps what was drawn after the exception has left the
  // editor.
  interrupted.answer(Key::typed('A'));
  testing::HeadlessProgram& program = interrupted.program;
  EXPECT_EQ(program.text(1, 1, 15), "CTRL-C PRESSED ");
  EXPECT_EQ(program.text(2, 1, 80), std::string(80, ' '));
  EXPECT_EQ(program.text(3, 1, 67),
            "PRESS [X] TO EXIT TO SYSTEM - OR - ANY OTHER KEY TO RESUME PROGRAM ");
  EXPECT_EQ(program.text(5, 1, 80), std::string(80, ' '));  // the field is gone
  EXPECT_EQ(program.pairOf(1, 1), 1);
  EXPECT_EQ(program.pairOf(3, 66), 1);
  EXPECT_EQ(program.beeps(), 1);
}

TEST(InterruptScreen, OnlyCapitalXEndsTheProgram) {
  struct Case {
    Key key;
    const char* outcome;
  };
  // Keys other than the capital X leave the field for good: RestartAtMainMenu is thrown and
  // editing does not go on.
  for (Case c : {Case{Key::typed('X'), "end"}, Case{Key::typed('x'), "restart"},
                 Case{Key::typed('A'), "restart"}, Case{Key::typed('\r'), "restart"},
                 Case{Key::typed('\x1b'), "restart"}, Case{Key::function(1), "restart"}}) {
    Interrupted interrupted;
    EXPECT_EQ(interrupted.answer(c.key), c.outcome)
        << int(c.key.character) << "/" << int(c.key.code);
  }
}

TEST(InterruptScreen, WithCapsLockOnThePlainKeyIsTheCapital) {
  Interrupted interrupted;
  interrupted.program.context.keyboard().setLockKeys();
  // The same typed x gives "restart" in the test above, where the lock is not set.
  EXPECT_EQ(interrupted.answer(Key::typed('x')), "end");
}

}  // namespace
}  // namespace qdn
