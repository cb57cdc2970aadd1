// Sound: tunes in the PLAY notation of PC BASIC ("MF O2 T255 L16;A"). The parser turns a tune
// into notes; the real backend rings the terminal bell once per tune or stays silent, the test
// backend keeps what was played.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qdn::platform {

struct Note {
  int octave = 4;          // 0..6
  int semitone = 0;        // 0 = C .. 11 = B; -1 for a pause
  double seconds = 0;      // how long it sounds, from tempo, length and dots
  bool operator==(const Note&) const = default;
};

struct Tune {
  std::vector<Note> notes;
  bool background = false;  // MB: the program goes on while it plays
};

// Unknown commands are skipped; numbers out of range keep the previous setting.
Tune parseTune(std::string_view text);

class Sound {
 public:
  virtual ~Sound() = default;
  virtual void play(std::string_view tune) = 0;
};

class BellSound : public Sound {
 public:
  explicit BellSound(bool silent) : silent_(silent) {}
  void play(std::string_view tune) override;

 private:
  bool silent_;
};

class RecordedSound : public Sound {
 public:
  void play(std::string_view tune) override { played.emplace_back(tune); }
  std::vector<std::string> played;
};

}  // namespace qdn::platform
