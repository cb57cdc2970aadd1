// Turns the bytes a terminal sends for keystrokes into PC keys: the escape sequences of function
// and cursor keys (xterm, tmux, screen and Linux console forms, with Shift, Ctrl and Alt as the
// PC codes them), Alt-digits as ESC + digit, control characters, and UTF-8 text as CP437.
// Sequences it does not know are dropped whole, so their bytes never arrive as typed keys.
// The terminal's own description may declare what some sequences are (a vt100 sends F5 as
// ESC O t, which the built-in forms read as the keypad's 4): those declared go first.
// Pure: the caller reads the bytes and says when the short wait after an incomplete sequence
// ran out, which is how a lone ESC is told from the start of a sequence.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/keyboard.hpp"

namespace qdn::platform {

// A sequence a terminal declares for a key, with the key it is.
struct DeclaredKey {
  std::string sequence;
  Key key;
};

class KeyDecoder {
 public:
  // Only sequences of the forms this decoder reads (ESC [ ..., ESC O ...) can be declared; any
  // other is passed over, as is an empty one.
  explicit KeyDecoder(std::vector<DeclaredKey> declared = {});

  // How long to wait for the rest of a sequence before calling expire().
  static constexpr int escapeDelayMs = 25;

  void feed(std::uint8_t byte);
  void feed(std::string_view bytes);
  // Nothing followed within the escape delay: a lone ESC is the Esc key; any other incomplete
  // sequence is dropped.
  void expire();
  // A sequence is begun and waits for more bytes (or for expire).
  bool pending() const { return state_ != State::ground; }
  // The next decoded key, in the order typed.
  std::optional<Key> next();
  // Forgets decoded keys and any sequence begun.
  void reset();

 private:
  enum class State { ground, escape, csi, ss3, linuxFunction, utf8 };

  void start(std::uint8_t byte);
  void afterEscape(std::uint8_t byte);
  void inControlSequence(std::uint8_t byte);
  void inLinuxFunction(std::uint8_t byte);
  void inUtf8(std::uint8_t byte);
  void startUtf8(std::uint8_t lead, bool dropWhenDone);
  void finish(std::optional<Key> key);
  void abandonAndRestart(std::uint8_t byte);
  // The key the terminal declares for the sequence now ending in final, if any.
  std::optional<Key> declaredKey(std::uint8_t final) const;

  std::vector<DeclaredKey> declared_;
  State state_ = State::ground;
  std::string parameters_;  // parameter and intermediate bytes of a CSI or SS3 sequence
  bool tooLong_ = false;    // parameters past the limit: the sequence is dropped at its end
  char32_t codePoint_ = 0;
  int utf8Remaining_ = 0;
  int utf8Length_ = 0;
  bool dropUtf8_ = false;   // Alt with a character: not a key of the PC's
  std::deque<Key> ready_;
};

}  // namespace qdn::platform
