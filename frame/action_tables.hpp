// A program's key dispatch: its escape actions and, per function key, the actions that entry k
// of functionKeyAction selects. A form is a loop around editField that catches EntryAbandoned
// and hands it to dispatch.
#pragma once

#include <array>
#include <functional>
#include <map>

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

}  // namespace qdn
