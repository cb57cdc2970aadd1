// Input is read straight from the terminal (not through ncurses), so that the decoder sees every
// byte and the wait can watch the resize pipe beside it.
#include "platform/terminal_keyboard.hpp"

#define NCURSES_NOMACROS 1
#include <curses.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace qdn::platform {

std::optional<Key> TerminalKeyboard::pollTyped() { return take(pollWaitMs); }

std::optional<Key> TerminalKeyboard::checkTyped() {
  auto now = std::chrono::steady_clock::now();
  if (now - lastCheck_ < checkInterval) return decoded();
  lastCheck_ = now;
  console_.present();
  return take(0);
}

Key TerminalKeyboard::waitTyped() {
  for (;;)
    if (auto key = take(-1)) return *key;
}

void TerminalKeyboard::discardTyped() {
  flushinp();
  decoder_.reset();
}

// A begun sequence gets the escape delay to complete, whatever the wait asked for.
std::optional<Key> TerminalKeyboard::take(int waitMs) {
  for (;;) {
    if (auto key = decoded()) return key;
    bool pending = decoder_.pending();
    switch (await(pending ? KeyDecoder::escapeDelayMs : waitMs)) {
      case Event::input: readInput(); break;
      case Event::resized: console_.takeResize(); break;
      case Event::timeout:
        if (!pending) return std::nullopt;
        decoder_.expire();
        break;
    }
  }
}

// While the size notice is shown, the form it hides would take the keys unseen: they are
// dropped, and a wait goes on until a key comes to a terminal large enough again.
std::optional<Key> TerminalKeyboard::decoded() {
  while (auto key = decoder_.next())
    if (!console_.showsSizeNotice()) return key;
  return std::nullopt;
}

TerminalKeyboard::Event TerminalKeyboard::await(int waitMs) {
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {console_.resizeNotifier(), POLLIN, 0}};
  for (;;) {
    int ready = ::poll(watched, 2, waitMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return Event::timeout;
    if (ready > 0 && (watched[1].revents & POLLIN)) return Event::resized;
    return Event::input;
  }
}

// End of input means the terminal is gone and no key can come any more: the program ends as on
// a hang-up rather than wait for ever, leaving the terminal (if there still is one) usable.
void TerminalKeyboard::readInput() {
  unsigned char bytes[256];
  ssize_t count = ::read(STDIN_FILENO, bytes, sizeof bytes);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return;
  if (count <= 0) {
    console_.suspend();
    std::raise(SIGHUP);
    std::_Exit(EXIT_FAILURE);
  }
  for (ssize_t i = 0; i < count; ++i) decoder_.feed(bytes[i]);
}

}  // namespace qdn::platform
