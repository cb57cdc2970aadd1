// Golden files: what a run printed or showed, kept under tests/golden/<program>/<case>.print
// (the printer's bytes) or .screen (screenImage). QDN_REGENERATE_GOLDEN=1 writes the files from
// the run instead of comparing; read each rewritten file by eye before keeping it, and run once
// more without the switch: a golden that several cases share is written by each of them. A
// mismatch names the file and shows the first lines that differ, golden against run. Beside them,
// the small readings of a printout and a screen row that tests compare by hand.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace qdn::testing {

inline bool regeneratingGoldens() {
  const char* flag = std::getenv("QDN_REGENERATE_GOLDEN");
  return flag != nullptr && std::string_view(flag) == "1";
}

// tests/golden/<program>/<name><extension>, from the top of the source tree.
inline std::string goldenFile(std::string_view program, std::string_view name,
                              std::string_view extension) {
  return "tests/golden/" + std::string(program) + "/" + std::string(name) + std::string(extension);
}

// The text cut into lines at each lineEnd; a last line without one counts too.
inline std::vector<std::string> linesEndedBy(const std::string& text, std::string_view lineEnd) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find(lineEnd, start)) != std::string::npos;
       start = end + lineEnd.size())
    lines.push_back(text.substr(start, end - start));
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The printed bytes cut into lines at CR LF (a form feed stays where it stands).
inline std::vector<std::string> printedLines(const std::string& printed) {
  return linesEndedBy(printed, "\r\n");
}

// How often part stands in the text, overlaps counted.
inline std::size_t countOf(std::string_view text, std::string_view part) {
  std::size_t count = 0;
  for (std::size_t at = text.find(part); at != std::string_view::npos; at = text.find(part, at + 1))
    ++count;
  return count;
}

// A screen row as the test writes it: the text blank-padded to 80 columns.
inline std::string screenRow(std::string text) {
  text.resize(80, ' ');
  return text;
}

namespace golden {

inline constexpr std::size_t rowsShown = 3;

inline std::vector<std::string> linesOf(const std::string& text) {
  return linesEndedBy(text, "\n");
}

// Printer bytes with their control codes spelt out; a line feed ends every line shown.
inline std::string spelt(std::string_view line) {
  std::string text;
  for (char c : line) {
    auto byte = static_cast<unsigned char>(c);
    if (byte == '\r') {
      text += "\\r";
    } else if (byte < 32 || byte >= 127 || byte == '\\') {
      char code[8];
      std::snprintf(code, sizeof code, "\\x%02x", byte);
      text += code;
    } else {
      text += c;
    }
  }
  return text;
}

// What a golden file is made of: lines of printout, or the rows of a screen image.
struct Kind {
  std::string_view extension;
  std::string (*nameOf)(std::size_t index);
  std::string (*show)(std::string_view line);
};

inline std::string printLine(std::size_t index) { return "line " + std::to_string(index + 1); }
inline std::string screenRowName(std::size_t index) {
  return index < 25 ? "row " + std::to_string(index + 1) + " (text)"
                    : "row " + std::to_string(index - 24) + " (colour pairs)";
}
inline std::string asIs(std::string_view line) { return std::string(line); }

inline const Kind print{".print", printLine, spelt};
inline const Kind screen{".screen", screenRowName, asIs};

inline std::string differences(const Kind& kind, const std::string& expected,
                               const std::string& actual) {
  std::vector<std::string> want = linesOf(expected), got = linesOf(actual);
  std::ostringstream out;
  std::size_t differing = 0;
  for (std::size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    bool inWant = i < want.size(), inGot = i < got.size();
    if (inWant && inGot && want[i] == got[i]) continue;
    if (++differing > rowsShown) continue;
    out << "  " << kind.nameOf(i) << ":\n"
        << "    golden: " << (inWant ? "|" + kind.show(want[i]) + "|" : "(none)") << "\n"
        << "    run:    " << (inGot ? "|" + kind.show(got[i]) + "|" : "(none)") << "\n";
  }
  if (differing > rowsShown) out << "  and " << differing - rowsShown << " more\n";
  if (want.size() != got.size())
    out << "  the golden file has " << want.size() << " lines, the run " << got.size() << "\n";
  if (differing == 0) out << "  the lines agree; the line ends differ\n";
  return out.str();
}

inline ::testing::AssertionResult matches(const Kind& kind, std::string_view program,
                                          std::string_view name, const std::string& actual) {
  std::string relative = goldenFile(program, name, kind.extension);
  std::filesystem::path path = std::filesystem::path(QDN_SOURCE_DIR) / relative;
  if (regeneratingGoldens()) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << actual;
    return ::testing::AssertionSuccess() << relative << " rewritten";
  }
  std::ifstream in(path, std::ios::binary);
  if (!in)
    return ::testing::AssertionFailure()
           << relative << " is missing; QDN_REGENERATE_GOLDEN=1 writes it from the run";
  std::stringstream expected;
  expected << in.rdbuf();
  if (expected.str() == actual) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure()
         << relative << " differs from the run (QDN_REGENERATE_GOLDEN=1 rewrites it):\n"
         << differences(kind, expected.str(), actual);
}

}  // namespace golden

// EXPECT_TRUE(matchesGoldenPrint("cuslabel", "format1-normal", printed)).
inline ::testing::AssertionResult matchesGoldenPrint(std::string_view program,
                                                     std::string_view name,
                                                     const std::string& printed) {
  return golden::matches(golden::print, program, name, printed);
}

// EXPECT_TRUE(matchesGoldenScreen("cuslabel", "page1-defaults", scenario.screen())).
inline ::testing::AssertionResult matchesGoldenScreen(std::string_view program,
                                                      std::string_view name,
                                                      const std::string& screen) {
  return golden::matches(golden::screen, program, name, screen);
}

}  // namespace qdn::testing
