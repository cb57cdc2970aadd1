/*
 * Maps a key and its action number to code. The same key list should go through offerKeys, which
 * puts the numbers into the shared state, and addKeyActions, which files the code under them;
 * dispatch then finds an abandoned entry's code by that pair and runs it.
 */
#include "frame/action_tables.hpp"

#include <stdexcept>
#include <string>

namespace qdn {

namespace {

constexpr int escapeKey = 11;

bool isFunctionKey(int key) { return key >= 1 && key <= 10; }

std::string nameOf(const EntryAbandoned& abandoned) {
  std::string key = abandoned.key == escapeKey ? "Esc" : "F" + std::to_string(abandoned.key);
  return key + " action " + std::to_string(abandoned.action);
}

}  // namespace

ActionTables& ActionTables::onEscape(int action, KeyAction run) {
  escapeActions_[action] = std::move(run);
  return *this;
}

ActionTables& ActionTables::onKey(int key, int action, KeyAction run) {
  // Must precede the indexing: the array ends at index 10, so 11, the number of Esc, would fall
  // outside it.
  if (!isFunctionKey(key)) throw std::logic_error("no function key F" + std::to_string(key));
  keyActions_[key][action] = std::move(run);
  return *this;
}

const std::map<int, KeyAction>* ActionTables::actionsOf(int key) const {
  if (key == escapeKey) return &escapeActions_;
  if (isFunctionKey(key)) return &keyActions_[key];
  return nullptr;
}

const KeyAction& ActionTables::find(const EntryAbandoned& abandoned) const {
  if (const std::map<int, KeyAction>* actions = actionsOf(abandoned.key)) {
    auto found = actions->find(abandoned.action);
    // An empty function counts as missing, so dispatch gets the logic_error below and not
    // std::bad_function_call.
    if (found != actions->end() && found->second) return found->second;
  }
  throw std::logic_error("no entry for " + nameOf(abandoned) + " in the action tables");
}

void dispatch(ProgramContext& context, const ActionTables& tables,
              const EntryAbandoned& abandoned) {
  tables.find(abandoned)(context);
}

void offerKeys(ProgramContext& context, const std::vector<OfferedKey>& keys) {
  auto& action = context.state.functionKeyAction;
  // Withdraws the keys of an earlier screen; for a key listed twice the last action stays.
  action.fill(0);
  for (const OfferedKey& key : keys)
    action.at(static_cast<std::size_t>(key.key)) = static_cast<Number>(key.action);
}

void setKeyLabels(ProgramContext& context, const std::vector<OfferedKey>& keys) {
  // Nothing is cleared here: a key not listed keeps its earlier label.
  for (const OfferedKey& key : keys)
    context.state.functionKeyLabel.at(static_cast<std::size_t>(key.key)) = key.label;
}

void addKeyActions(ActionTables& tables, const std::vector<OfferedKey>& keys) {
  // A key without code is still offered by offerKeys but gets no entry here.
  for (const OfferedKey& key : keys)
    if (key.run) tables.onKey(key.key, key.action, key.run);
}

}  // namespace qdn
