/*
 * Hands out keys from the type-ahead first and asks the backend for one only when it is empty.
 * Caps Lock is applied once, as a key comes from the backend, so queued keys pass unchanged. The
 * hook runs before poll and wait turn to the backend, but not for check or keyWaiting.
 */
#include "platform/keyboard.hpp"

namespace qdn::platform {

std::optional<Key> Keyboard::poll() {
  if (!typeAhead_.empty()) {
    Key key = typeAhead_.front();
    typeAhead_.pop_front();
    return key;
  }
  beforeWait();
  if (auto key = pollTyped()) return applyLocks(*key);
  return std::nullopt;
}

std::optional<Key> Keyboard::check() {
  // With a key queued, poll returns before it reaches the hook or the backend.
  if (!typeAhead_.empty()) return poll();
  if (auto key = checkTyped()) return applyLocks(*key);
  return std::nullopt;
}

bool Keyboard::keyWaiting() {
  if (typeAhead_.empty()) {
    if (auto key = checkTyped()) typeAhead_.push_back(applyLocks(*key));
  }
  return !typeAhead_.empty();
}

Key Keyboard::wait() {
  if (!typeAhead_.empty()) return *poll();
  beforeWait();
  return applyLocks(waitTyped());
}

void Keyboard::flush() {
  typeAhead_.clear();
  discardTyped();
}

void Keyboard::queue(std::span<const Key> keys) {
  flush();
  for (const Key& key : keys) {
    if (typeAhead_.size() == typeAheadSlots) break;
    typeAhead_.push_back(key);
  }
}

Key Keyboard::applyLocks(Key key) const {
  if (!capsLock_ || key.extended()) return key;
  std::uint8_t c = key.character;
  if (c >= 'a' && c <= 'z') return Key::typed(static_cast<std::uint8_t>(c - 32));
  if (c >= 'A' && c <= 'Z') return Key::typed(static_cast<std::uint8_t>(c + 32));
  return key;
}

void Keyboard::beforeWait() {
  if (beforeWait_) beforeWait_();
}

}  // namespace qdn::platform
