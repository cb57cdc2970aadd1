/*
 * Checks that an entry abandoned in a field reaches the action registered for its key and action
 * number. A form loop feeds scripted keys to editField, catches the EntryAbandoned it throws and
 * passes it to dispatch with the tables. The actions add their names to one shared list, whose
 * order shows what ran, and one of them ends the loop. The remaining tests cover pairs without an
 * action and key numbers that cannot be registered.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "frame/action_tables.hpp"
#include "frame/field_editor.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

using platform::Key;

// A form as the programs write one: a loop around editField whose abandoned entries go to the
// dispatch. The actions record themselves; escape action 1 ends the form.
struct Form {
  testing::HeadlessProgram program;
  ActionTables tables;
  std::vector<std::string> ran;
  bool done = false;

  // The stored actions capture this, so a Form must stay where it was built; the tables of a copy
  // would still record into the first one.
  Form() {
    auto record = [this](const std::string& name) {
      return [this, name](ProgramContext&) { ran.push_back(name); };
    };
    tables.onEscape(1, [this](ProgramContext&) {
      ran.push_back("Esc/1");
      done = true;
    });
    tables.onEscape(2, record("Esc/2"));
    tables.onKey(5, 1, record("F5/1"));
    tables.onKey(5, 2, [this](ProgramContext& context) {
      ran.push_back("F5/2");
      context.state.functionKeyAction[5] = 1;  // the next F5 runs the key's first action
    });
    // F5 starts at action 2, whose handler switches it to 1, so two presses give F5/2 and then
    // F5/1.
    program.context.state.functionKeyAction[5] = 2;
  }

  void run() {
    while (!done) {
      FieldRequest& field = program.context.field;
      field.fieldType = 1;
      field.fieldLength = 10;
      field.fieldRow = 4;
      field.fieldColumn = 10;
      field.escapeAction = 2;
      try {
        editField(program.context);
        ran.push_back("entered " + program.context.result.fieldText);
      } catch (const EntryAbandoned& left) {
        dispatch(program.context, tables, left);
      }
    }
  }
};

TEST(ActionTables, AFormLoopDispatchesAbandonedEntries) {
  Form form;
  form.program.keys()
      .type("AB\r")
      .press(Key::function(5))
      .type("C")
      .press(Key::function(5))
      .type("\x1b")      // the field's escape action 2
      .type("\x04\x1b");  // Esc at the command screen: escape action 1
  form.run();
  EXPECT_EQ(form.ran,
            (std::vector<std::string>{"entered AB", "F5/2", "F5/1", "Esc/2", "Esc/1"}));
}

TEST(ActionTables, ANumberWithoutAnEntryIsAProgrammingError) {
  Form form;
  // Key 5 has actions 1 and 2 but no 3, and key 4 has none at all.
  for (EntryAbandoned missing : {EntryAbandoned{5, 3}, EntryAbandoned{4, 1},
                                 EntryAbandoned{11, 3}, EntryAbandoned{12, 1},
                                 EntryAbandoned{0, 1}}) {
    EXPECT_THROW(dispatch(form.program.context, form.tables, missing), std::logic_error)
        << missing.key << "/" << missing.action;
  }
  EXPECT_TRUE(form.ran.empty());
  // An empty action can be registered; it fails only when dispatched, just as a missing one does.
  form.tables.onKey(7, 1, nullptr);
  EXPECT_THROW(dispatch(form.program.context, form.tables, {7, 1}), std::logic_error);
}

TEST(ActionTables, OnlyKeys1To10HaveKeyActions) {
  ActionTables tables;
  EXPECT_THROW(tables.onKey(0, 1, [](ProgramContext&) {}), std::logic_error);
  EXPECT_THROW(tables.onKey(11, 1, [](ProgramContext&) {}), std::logic_error);
  EXPECT_NO_THROW(tables.onKey(10, 1, [](ProgramContext&) {}));
}

}  // namespace
}  // namespace qdn
