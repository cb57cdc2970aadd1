// The keyboard as a PC program sees it: keys are one CP437 character, or an extended key
// (character 0) with its key code: F1..F10 = 59..68, Left = 75, Right = 77,
// Alt-1..Alt-0 = 120..129. The type-ahead buffer and the lock keys are emulated here, the same
// for every backend; a backend only delivers what is typed.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>

namespace qdn::platform {

struct Key {
  std::uint8_t character = 0;  // 0 for an extended key
  std::uint8_t code = 0;       // key code of an extended key

  bool extended() const { return character == 0; }
  // The field editor's key number of an extended key: F1..F10 = 1..10, Alt-1..Alt-0 = 62..71.
  int number() const { return code - 58; }
  bool operator==(const Key&) const = default;

  static constexpr Key typed(std::uint8_t c) { return Key{c, 0}; }
  static constexpr Key extendedKey(std::uint8_t code) { return Key{0, code}; }
  static constexpr Key function(int k) { return extendedKey(static_cast<std::uint8_t>(58 + k)); }
  // Alt with digit 1..9, or 0 for Alt-0.
  static constexpr Key altDigit(int digit) {
    return extendedKey(static_cast<std::uint8_t>(digit == 0 ? 129 : 119 + digit));
  }
  static constexpr std::uint8_t leftCode = 75;
  static constexpr std::uint8_t rightCode = 77;
};

namespace keys {
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t ctrlC = 3;
inline constexpr std::uint8_t ctrlD = 4;
}  // namespace keys

class Keyboard {
 public:
  // The PC buffer holds at most 15 keys; queued keys past the 15th are cut off.
  static constexpr std::size_t typeAheadSlots = 15;

  virtual ~Keyboard() = default;

  // One poll: the next key if one is there. The real backend waits a few milliseconds at most,
  // so a loop of polls keeps its meaning (a count) without burning the processor.
  std::optional<Key> poll();
  // A key if one has been typed, without waiting at all: for work loops that look for Esc
  // between records. The real backend looks at the terminal only every few milliseconds, so a
  // loop over thousands of records costs no system calls to speak of; a key is never lost.
  std::optional<Key> check();
  // Whether check would find a key, looking as check does; the key stays for the next poll,
  // check or wait. A work loop can so finish what must come before the key is acted on.
  bool keyWaiting();
  // Blocks until a key is typed.
  Key wait();
  // Discards every key typed ahead, queued ones included.
  void flush();
  // The key comes again at the next poll, check or wait, before every key typed after it: for a
  // caller that looked at a key meant for someone else.
  void putBack(Key key) { typeAhead_.push_front(key); }
  // Replaces the type-ahead by these keys; they then arrive as if typed.
  void queue(std::span<const Key> keys);

  // The emulated lock keys: with Caps Lock on, letters arrive with their case inverted, as a PC
  // keyboard delivers them (a plain key gives a capital, Shift gives a small letter).
  void setLockKeys() { capsLock_ = numLock_ = true; }
  void setCapsLock(bool on) { capsLock_ = on; }
  bool capsLock() const { return capsLock_; }
  bool numLock() const { return numLock_; }

  // Run before the keyboard waits, so the screen is shown first.
  void setBeforeWait(std::function<void()> hook) { beforeWait_ = std::move(hook); }

 protected:
  virtual std::optional<Key> pollTyped() = 0;
  virtual std::optional<Key> checkTyped() { return pollTyped(); }
  virtual Key waitTyped() = 0;
  virtual void discardTyped() = 0;

 private:
  Key applyLocks(Key key) const;
  void beforeWait();

  std::deque<Key> typeAhead_;
  bool capsLock_ = false;
  bool numLock_ = false;
  std::function<void()> beforeWait_;
};

}  // namespace qdn::platform
