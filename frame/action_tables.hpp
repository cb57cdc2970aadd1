// A program's key dispatch: its escape actions and, per function key, the actions that entry k
// of functionKeyAction selects. A form is a loop around editField that catches EntryAbandoned
// and hands it to dispatch.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/program_context.hpp"

namespace qdn {

using KeyAction = std::function<void(ProgramContext&)>;

class ActionTables {
 public:
  // Escape action k, run when an entry with escapeAction k is left by Esc.
  ActionTables& onEscape(int action, KeyAction run);
  // Action number `action` of function key `key` (1..10).
  ActionTables& onKey(int key, int action, KeyAction run);

  // The action for an abandoned entry (key 11 is Esc); a number the table does not hold is a
  // programming error: std::logic_error.
  const KeyAction& find(const EntryAbandoned& abandoned) const;

 private:
  const std::map<int, KeyAction>* actionsOf(int key) const;

  std::map<int, KeyAction> escapeActions_;
  std::array<std::map<int, KeyAction>, 11> keyActions_;  // 1..10
};

// Runs the action the abandoned entry selects.
void dispatch(ProgramContext& context, const ActionTables& tables,
              const EntryAbandoned& abandoned);

// A function key a screen offers, declared once: the action number entry `key` of
// functionKeyAction holds while it is offered, its label under [Fk] and what it does (nothing
// for F2 at action 1, which the editor takes as Enter).
struct OfferedKey {
  int key = 0;
  int action = 1;
  Text label;
  KeyAction run;
};

// functionKeyAction for the keys: each offered key its action number, every other key 0.
void offerKeys(ProgramContext& context, const std::vector<OfferedKey>& keys);
// The labels of the keys for the next showKeyHelp.
void setKeyLabels(ProgramContext& context, const std::vector<OfferedKey>& keys);
// Their actions in the tables.
void addKeyActions(ActionTables& tables, const std::vector<OfferedKey>& keys);

}  // namespace qdn
