/*
 * Feeds tune strings to parseTune and compares the notes and the background flag that come back
 * with a table of expected values. Each row is a call of its own and is expected to start from the
 * default octave, length and tempo.
 */
#include <gtest/gtest.h>

#include "platform/sound.hpp"

namespace qdn::platform {
namespace {

// Takes the semitone's place in a rest; real semitones run from 0 to 11.
constexpr int pause = -1;

struct TuneCase {
  const char* tune;
  std::vector<Note> notes;
  bool background = false;
};

std::string describe(const std::vector<Note>& notes) {
  std::string text;
  for (const Note& n : notes)
    text += "(" + std::to_string(n.octave) + "," + std::to_string(n.semitone) + "," +
            std::to_string(n.seconds) + ")";
  return text;
}

double quarterAt(double tempo) { return 60.0 / tempo; }

TEST(Sound, TunesParseIntoNotesWithTheirDurations) {
  const double q = quarterAt(120);  // the defaults: tempo 120, quarter notes, octave 4
  // N counts from 1, so N84 is 83 = 6 * 12 + 11, and N85 gives no note. Each dot multiplies by
  // 1.5, so two make 2.25. B+ in octave 5 carries over to C of octave 6, while O0 C- and O6 B#
  // stay at the ends of the range.
  const TuneCase cases[] = {
      {"MF O2 T255 L16;A", {{2, 9, quarterAt(255) / 4}}},
      {"MB T116 L16 O3 D O2 E", {{3, 2, quarterAt(116) / 4}, {2, 4, quarterAt(116) / 4}}, true},
      {"C", {{4, 0, q}}},
      {"c#d-E+", {{4, 1, q}, {4, 1, q}, {4, 5, q}}},
      {"A8 A. A.. A8.", {{4, 9, q / 2}, {4, 9, q * 1.5}, {4, 9, q * 2.25}, {4, 9, q * 0.75}}},
      {"N0 N1 N84 N85", {{4, pause, q}, {0, 0, q}, {6, 11, q}}},
      {"O7 C O0 <C O6 >C O3 >C", {{4, 0, q}, {0, 0, q}, {6, 0, q}, {4, 0, q}}},
      {"L0 C L65 C T31 C T60 L2 C", {{4, 0, q}, {4, 0, q}, {4, 0, q}, {4, 0, 2.0}}},
      {"P4 P P8. L1 P99", {{4, pause, q}, {4, pause, q}, {4, pause, q * 0.75}, {4, pause, 4 * q}}},
      {"MN ML MS MB MF C", {{4, 0, q}}},
      {"Z C ; X W", {{4, 0, q}}},
      {"O0 C- O6 B#", {{0, 0, q}, {6, 11, q}}},
      {"O5 B+", {{6, 0, q}}},
      {"", {}},
  };
  for (const TuneCase& c : cases) {
    Tune tune = parseTune(c.tune);
    EXPECT_EQ(tune.background, c.background) << c.tune;
    // A wrong count ends the test here, as the loop below indexes both lists by the expected size.
    ASSERT_EQ(tune.notes.size(), c.notes.size()) << c.tune << ": " << describe(tune.notes);
    for (std::size_t i = 0; i < c.notes.size(); ++i) {
      EXPECT_EQ(tune.notes[i].octave, c.notes[i].octave) << c.tune << " note " << i;
      EXPECT_EQ(tune.notes[i].semitone, c.notes[i].semitone) << c.tune << " note " << i;
      EXPECT_NEAR(tune.notes[i].seconds, c.notes[i].seconds, 1e-9) << c.tune << " note " << i;
    }
  }
}

}  // namespace
}  // namespace qdn::platform
