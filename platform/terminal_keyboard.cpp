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

namespace {

struct Capability {
  const char* name;
  Key key;
};

// The keys the programs use, by their terminfo names. kf0 is F10 where a terminal has one.
constexpr Capability keyCapabilities[] = {
    {"kf1", Key::function(1)},
    {"kf2", Key::function(2)},
    {"kf3", Key::function(3)},
    {"kf4", Key::function(4)},
    {"kf5", Key::function(5)},
    {"kf6", Key::function(6)},
    {"kf7", Key::function(7)},
    {"kf8", Key::function(8)},
    {"kf9", Key::function(9)},
    {"kf10", Key::function(10)},
    {"kf0", Key::function(10)},
    {"kf11", Key::extendedKey(133)},
    {"kf12", Key::extendedKey(134)},
    {"kcuu1", Key::extendedKey(72)},
    {"kcud1", Key::extendedKey(80)},
    {"kcub1", Key::extendedKey(Key::leftCode)},
    {"kcuf1", Key::extendedKey(Key::rightCode)},
    {"khome", Key::extendedKey(71)},
    {"kend", Key::extendedKey(79)},
    {"kpp", Key::extendedKey(73)},
    {"knp", Key::extendedKey(81)},
    {"kich1", Key::extendedKey(82)},
    {"kdch1", Key::extendedKey(83)},
};

}  // namespace

std::vector<DeclaredKey> terminalDeclaredKeys() {
  std::vector<DeclaredKey> declared;
  for (const Capability& capability : keyCapabilities) {
    const char* sequence = tigetstr(capability.name);
    if (sequence == nullptr || sequence == reinterpret_cast<char*>(-1)) continue;
    declared.push_back({sequence, capability.key});
  }
  return declared;
}

TerminalKeyboard::TerminalKeyboard(TerminalConsole& console)
    : console_(console), decoder_(terminalDeclaredKeys()) {}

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
