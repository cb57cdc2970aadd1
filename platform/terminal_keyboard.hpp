// The keyboard of a real terminal: bytes read from standard input, decoded into PC keys. A poll
// waits a few milliseconds at most and a wait blocks without waking, so an idle program costs no
// processor time. A resize of the terminal, noticed during either, redraws the console. Keys
// typed while the terminal is too small for the form are dropped.
#pragma once

#include <chrono>
#include <vector>

#include "platform/key_decoder.hpp"
#include "platform/keyboard.hpp"
#include "platform/terminal_console.hpp"

namespace qdn::platform {

// The key sequences the description of the terminal in use declares (once ncurses has set the
// terminal up): function, cursor and editing keys.
std::vector<DeclaredKey> terminalDeclaredKeys();

class TerminalKeyboard : public Keyboard {
 public:
  // How long one poll waits for a key.
  static constexpr int pollWaitMs = 3;
  // How often a check without waiting looks at the terminal (and shows the screen's progress).
  static constexpr std::chrono::milliseconds checkInterval{10};

  // After the console: the sequences of the terminal's description are read from it.
  explicit TerminalKeyboard(TerminalConsole& console);

 protected:
  std::optional<Key> pollTyped() override;
  std::optional<Key> checkTyped() override;
  Key waitTyped() override;
  void discardTyped() override;

 private:
  enum class Event { input, resized, timeout };

  // The next key, waiting at most waitMs for input (-1: no limit).
  std::optional<Key> take(int waitMs);
  // The next key decoded; none while the console shows its size notice.
  std::optional<Key> decoded();
  Event await(int waitMs);
  void readInput();

  TerminalConsole& console_;
  KeyDecoder decoder_;
  std::chrono::steady_clock::time_point lastCheck_{};
};

}  // namespace qdn::platform
