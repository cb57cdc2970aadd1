#include "platform/scripted_keyboard.hpp"

namespace qdn::platform {

ScriptedKeyboard& ScriptedKeyboard::type(std::string_view text) {
  for (char c : text) script_.push_back(Step{Key::typed(static_cast<std::uint8_t>(c)), 0});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::press(Key key) {
  script_.push_back(Step{key, 0});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::typeAhead(std::string_view text) {
  for (char c : text) script_.push_back(Step{Key::typed(static_cast<std::uint8_t>(c)), 0, true});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::idle(int polls) {
  if (polls > 0) script_.push_back(Step{Key{}, polls});
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::typeWhenAsked(std::string_view text) {
  for (char c : text) pressWhenAsked(Key::typed(static_cast<std::uint8_t>(c)));
  return *this;
}

ScriptedKeyboard& ScriptedKeyboard::pressWhenAsked(Key key) {
  script_.push_back(Step{key, 0, false, true});
  return *this;
}

std::optional<Key> ScriptedKeyboard::pollTyped() {
  if (script_.empty()) {
    ++emptyPolls_;
    if (++pollsSinceEnd_ > pollsAfterEnd) throw ScriptEnded();
    return std::nullopt;
  }
  Step& step = script_.front();
  if (step.idlePolls > 0) {
    ++emptyPolls_;
    if (--step.idlePolls == 0) script_.pop_front();
    return std::nullopt;
  }
  Key key = step.key;
  script_.pop_front();
  checksPastHeld_ = 0;
  return key;
}

// A held key waits for a poll or a wait; a program that only ever checks past it is stuck, and
// the scenario ends as it does when the script is used up.
std::optional<Key> ScriptedKeyboard::checkTyped() {
  if (script_.empty() || !script_.front().held) return pollTyped();
  if (++checksPastHeld_ > checksPastHeldKey) throw ScriptEnded();
  return std::nullopt;
}

// A blocking wait lets idle stretches pass: the user is simply slow.
Key ScriptedKeyboard::waitTyped() {
  while (!script_.empty() && script_.front().idlePolls > 0) script_.pop_front();
  if (script_.empty()) throw ScriptEnded();
  Key key = script_.front().key;
  script_.pop_front();
  checksPastHeld_ = 0;
  return key;
}

// Flushing drops only what was typed ahead; the rest of the script is the user's later typing.
void ScriptedKeyboard::discardTyped() {
  while (!script_.empty() && script_.front().ahead) {
    script_.pop_front();
    ++discarded_;
  }
}

}  // namespace qdn::platform
