// Tunes in the PLAY notation of PC BASIC, and the bell that stands in for the speaker. The
// parser keeps the settings a PLAY string changes as it goes (octave, length, tempo, foreground
// or background) and turns every note and pause into a Note with its duration in seconds.
#include "platform/sound.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace qdn::platform {

namespace {

constexpr int semitoneOfLetter[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G

char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

class TuneParser {
 public:
  explicit TuneParser(std::string_view text) : text_(text) {}

  Tune parse() {
    while (pos_ < text_.size()) command(upper(text_[pos_++]));
    return tune_;
  }

 private:
  void command(char c) {
    if (c >= 'A' && c <= 'G') return note(semitoneOfLetter[c - 'A']);
    switch (c) {
      case 'N': return noteNumber();
      case 'P': return pause(inRange(number(), 1, 64).value_or(length_));
      case 'O': octave_ = inRange(number(), 0, 6).value_or(octave_); return;
      case 'L': length_ = inRange(number(), 1, 64).value_or(length_); return;
      case 'T': tempo_ = inRange(number(), 32, 255).value_or(tempo_); return;
      case '<': octave_ = std::max(octave_ - 1, 0); return;
      case '>': octave_ = std::min(octave_ + 1, 6); return;
      case 'M': return mode();
      default: return;  // blanks, ";" and what this parser does not know
    }
  }

  // A to G: an optional sharp (# or +) or flat (-), then an optional length and dots.
  void note(int semitone) {
    if (accept('#') || accept('+')) ++semitone;
    else if (accept('-')) --semitone;
    int key = std::clamp(octave_ * 12 + semitone, 0, 7 * 12 - 1);
    int length = inRange(number(), 1, 64).value_or(length_);
    tune_.notes.push_back({key / 12, key % 12, seconds(length, dots())});
  }

  // N1 is the C of octave 0, N84 the B of octave 6; N0 is a pause.
  void noteNumber() {
    auto n = inRange(number(), 0, 84);
    if (!n) return;
    if (*n == 0) return pause(length_);
    tune_.notes.push_back({(*n - 1) / 12, (*n - 1) % 12, seconds(length_, dots())});
  }

  void pause(int length) { tune_.notes.push_back({octave_, -1, seconds(length, dots())}); }

  // MF and MB choose foreground and background; MN, ML and MS (articulation) change nothing here.
  void mode() {
    if (pos_ >= text_.size()) return;
    char c = upper(text_[pos_]);
    if (c == 'F' || c == 'B') tune_.background = c == 'B';
    if (c == 'F' || c == 'B' || c == 'N' || c == 'L' || c == 'S') ++pos_;
  }

  // A quarter note lasts 60 / tempo seconds; each dot adds half of what it follows.
  double seconds(int length, int dots) const {
    return (60.0 / tempo_) * (4.0 / length) * std::pow(1.5, dots);
  }

  std::optional<int> number() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
    if (pos_ >= text_.size() || text_[pos_] < '0' || text_[pos_] > '9') return std::nullopt;
    int value = 0;
    for (; pos_ < text_.size() && text_[pos_] >= '0' && text_[pos_] <= '9'; ++pos_)
      value = std::min(value * 10 + (text_[pos_] - '0'), 100000);
    return value;
  }

  bool accept(char c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }

  int dots() {
    int count = 0;
    for (; pos_ < text_.size() && text_[pos_] == '.'; ++pos_) ++count;
    return count;
  }

  static std::optional<int> inRange(std::optional<int> value, int low, int high) {
    if (value && *value >= low && *value <= high) return value;
    return std::nullopt;
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  int octave_ = 4, length_ = 4, tempo_ = 120;
  Tune tune_;
};

}  // namespace

Tune parseTune(std::string_view text) { return TuneParser(text).parse(); }

// One bell per tune that sounds at all; non-blocking, so a stuck terminal cannot hold us up.
void BellSound::play(std::string_view tune) {
  if (silent_) return;
  auto notes = parseTune(tune).notes;
  if (std::none_of(notes.begin(), notes.end(), [](const Note& n) { return n.semitone >= 0; }))
    return;
  int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return;
  [[maybe_unused]] ssize_t ignored = ::write(fd, "\a", 1);
  ::close(fd);
}

}  // namespace qdn::platform
