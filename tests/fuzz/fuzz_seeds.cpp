// Writes the seed corpus of the fuzz targets: fuzz_seeds DIR makes DIR/hand_over (encoded
// states), DIR/line_items (small configuration files), DIR/log_lines (day logs) and
// DIR/print_interpreter (printed pages with the printer's codes) and DIR/journal (rollback
// journals).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "frame/hand_over_file.hpp"
#include "frame/journal_format.hpp"

namespace {

// Binary mode keeps CR LF and character 26 as given. The directory must already exist: a failed
// open also leaves the stream in a failed state, so it ends in the exception.
void writeFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary);
  out << bytes;
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// Sets scattered elements, a comma inside a text, a negative fraction and a path with a space, so
// the encoded seed holds more than the defaults. Both numbers are exact in binary floating point.
qdn::HandOverState configuredState() {
  qdn::HandOverState state;
  state.displayType = qdn::monochromeDisplay;
  qdn::initHandOverState(state, qdn::PrinterCodeSet::second);
  state.dataDirectory = "/srv/store/";
  state.networkMode() = "NETBIOS";
  state.companyText[1] = "SMITH, JONES & CO";
  state.companyNumber[5][4] = -12.5F;
  state.priceTable[3][8][13][4] = 3.75F;
  state.optionText[8][1] = "NOT FOR SALE";
  state.station.printerDestination = "command:lp -o raw";
  state.station.driveDirectories[0] = "/media/floppy/";
  state.station.driveDirectories[4] = "/srv/other store/";
  return state;
}

// A day log of count lines numbered from 1, each ended by end.
std::string numberedLines(int count, const std::string& end) {
  // With count 2 and a line feed this gives "1\n2\n"; with count 0 it stays empty.
  std::string text;
  for (int i = 1; i <= count; ++i) text += std::to_string(i) + end;
  return text;
}

// The directories come first because opening a file does not create them. Existing ones are
// accepted, so a second run overwrites the seeds.
void writeSeeds(const std::filesystem::path& top) {
  std::filesystem::create_directories(top / "hand_over");
  std::filesystem::create_directories(top / "line_items");
  std::filesystem::create_directories(top / "log_lines");
  std::filesystem::create_directories(top / "print_interpreter");
  std::filesystem::create_directories(top / "journal");
  qdn::HandOverState plain;
  qdn::initHandOverState(plain);
  writeFile(top / "hand_over" / "default", qdn::encodeHandOverState(plain));
  writeFile(top / "hand_over" / "configured", qdn::encodeHandOverState(configuredState()));
  writeFile(top / "line_items" / "company",
            "\"SMITH, JONES & CO\",   12 MAIN ST\r\nSPRINGFIELD,IL,62701\r\n12.5,-3,1E3,.25\r\n");
  // The literal is split after \x1A because a hex escape takes every hex digit that follows, and
  // the E of END would join it.
  writeFile(top / "line_items" / "options",
            "NONE,\"A \"\"B\",C\nD\r\n\r\n 7 , 8x\r\n\x1A"
            "END");
  writeFile(top / "log_lines" / "day", numberedLines(50, "\r\n"));
  // Exactly 50 lines: 48 ended by LF, "12." by a lone CR, and "-5" cut off by character 26. The
  // "0" behind it does not count.
  writeFile(top / "log_lines" / "mixed_ends", numberedLines(48, "\n") +
                                                  "12.\r-5\x1A"
                                                  "0\r\n");
  writeFile(top / "print_interpreter" / "report",
            "\x0e"
            "TITLE\r\n\x0f" +
                numberedLines(70, "\r\n") +
                "\x12\f\x1b"
                "0END\f");
  // The length 3 is given because the zero byte would otherwise end the string early.
  writeFile(top / "print_interpreter" / "labels",
            "\x1b-1NAME\x1b-0 \x1bX\x01"
            "12 MAIN ST" +
                std::string("\x1bX\0", 3) +
                "\r\nSPRINGFIELD \xb3\xc4\r\n\x1b"
                "2\x1b@\x07\n\n");
  qdn::Journal journal;
  journal.station = "STATION1-4242";
  journal.files = {{"KEYS.FIL", 80, 800, false}, {"MERCH.FIL", 277, 2770, true}};
  journal.locks = {{0, 6, 6}};
  // The first number indexes files, so it must stay below 2 here. The second run starts at 9 * 277
  // = 2493 and ends at 2770.
  journal.runs = {{0, 410, "7  "}, {1, 2493, std::string(277, 'X')}};
  writeFile(top / "journal" / "merch", qdn::encodeJournal(journal));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds DIR\n");
    return 2;
  }
  // Filesystem errors derive from std::exception too, so they also end in exit code 1; wrong usage
  // gives 2.
  try {
    writeSeeds(argv[1]);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", failure.what());
    return 1;
  }
  return 0;
}
