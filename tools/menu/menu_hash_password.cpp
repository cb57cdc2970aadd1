// The password line becomes CP437 codes by the same rules as typed keys (a character without a
// code, or a control character, is no key of the dialog), then a new salted hash. On a terminal
// the echo is off while the password is typed, and comes back even when a signal ends the tool.
#include "tools/menu/menu_hash_password.hpp"

#include <termios.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <exception>
#include <iostream>
#include <optional>
#include <stdexcept>

#include "frame/password_hash.hpp"
#include "platform/cp437.hpp"

namespace qdn {

namespace {

constexpr std::string_view settingName = "master_password_hash = ";

std::size_t utf8Length(std::uint8_t lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

// The first character of UTF-8 text, taken off it; nothing when the bytes are no UTF-8
// (a broken or overlong sequence, a surrogate).
std::optional<char32_t> takeCharacter(std::string_view& text) {
  auto lead = static_cast<std::uint8_t>(text.front());
  std::size_t length = utf8Length(lead);
  if (length == 0 || length > text.size()) return std::nullopt;
  char32_t character = length == 1 ? lead : lead & (0x7Fu >> length);
  for (std::size_t i = 1; i < length; ++i) {
    auto next = static_cast<std::uint8_t>(text[i]);
    if ((next & 0xC0) != 0x80) return std::nullopt;
    character = character << 6 | (next & 0x3Fu);
  }
  constexpr std::array<char32_t, 5> smallest{0, 0, 0x80, 0x800, 0x10000};
  if (character < smallest[length] || character > 0x10FFFF) return std::nullopt;
  if (character >= 0xD800 && character <= 0xDFFF) return std::nullopt;
  text.remove_prefix(length);
  return character;
}

std::uint8_t typedCode(char32_t character) {
  std::optional<std::uint8_t> code = platform::cp437::fromUnicode(character);
  if (!code || *code < 32 || *code == 127)
    throw std::invalid_argument("the password holds a character the item editor cannot take");
  return *code;
}

// The terminal's settings while the echo is off, for the signal handler that puts them back.
termios savedTerminal;

extern "C" void restoreTerminalAndEnd(int signal) {
  ::tcsetattr(STDIN_FILENO, TCSANOW, &savedTerminal);
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Echo off (the newline still shows) for its lifetime, on the terminal of standard input.
class HiddenInput {
 public:
  HiddenInput() {
    if (::tcgetattr(STDIN_FILENO, &savedTerminal) != 0) return;
    for (std::size_t i = 0; i < signals.size(); ++i) {
      previous_[i] = std::signal(signals[i], restoreTerminalAndEnd);
      if (previous_[i] == SIG_IGN) std::signal(signals[i], SIG_IGN);  // ignored, it stays so
    }
    termios hidden = savedTerminal;
    hidden.c_lflag = (hidden.c_lflag & ~tcflag_t{ECHO}) | ECHONL;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &hidden);
    active_ = true;
  }
  ~HiddenInput() {
    if (!active_) return;
    ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &savedTerminal);
    for (std::size_t i = 0; i < signals.size(); ++i)
      if (previous_[i] != SIG_ERR) std::signal(signals[i], previous_[i]);
  }
  HiddenInput(const HiddenInput&) = delete;
  HiddenInput& operator=(const HiddenInput&) = delete;

 private:
  static constexpr std::array<int, 4> signals{SIGINT, SIGQUIT, SIGTERM, SIGHUP};
  std::array<void (*)(int), 4> previous_{};
  bool active_ = false;
};

}  // namespace

std::string masterPasswordOfLine(std::string_view line) {
  std::string password;
  while (!line.empty()) {
    std::optional<char32_t> character = takeCharacter(line);
    if (!character) throw std::invalid_argument("the password is not UTF-8 text");
    password += static_cast<char>(typedCode(*character));
  }
  if (password.empty() || password.size() > longestMasterPassword)
    throw std::invalid_argument("the password must have 1 to 16 characters");
  return password;
}

std::string masterPasswordSetting(std::string_view line) {
  std::string password = masterPasswordOfLine(line);
  return std::string(settingName) +
         makePasswordHash(password, newPasswordSalt(), newPasswordIterations);
}

int hashPassword(std::istream& in, std::ostream& out, std::ostream& err) {
  std::string line;
  if (!std::getline(in, line)) {
    err << "menu: no password given\n";
    return 2;
  }
  if (line.ends_with('\r')) line.pop_back();
  try {
    out << masterPasswordSetting(line) << '\n';
    return 0;
  } catch (const std::exception& problem) {
    err << "menu: " << problem.what() << '\n';
    return 2;
  }
}

int hashPasswordOnStandardInput() {
  if (!::isatty(STDIN_FILENO)) return hashPassword(std::cin, std::cout, std::cerr);
  HiddenInput hidden;
  std::cerr << "Master password of the item editor: " << std::flush;
  return hashPassword(std::cin, std::cout, std::cerr);
}

}  // namespace qdn
