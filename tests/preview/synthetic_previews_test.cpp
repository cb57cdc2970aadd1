// Streams with the codes the programs seldom or never send, drawn into a PDF and read back:
// underline, double width, condensed special print at 8 lines per inch, the carriage's wraps,
// the form's length, every CP437 character, and bytes the printer ignores.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "preview/check/pdf_checks.hpp"
#include "preview_files.hpp"

namespace qdn::testing {
namespace {

std::string repeated(const std::string& text, int times) {
  std::string all;
  for (int i = 0; i < times; ++i) all += text;
  return all;
}

std::string numberedLines(const std::string& prefix, int count) {
  std::string lines;
  for (int i = 1; i <= count; ++i) lines += prefix + std::to_string(i) + "\r\n";
  return lines;
}

// Codes 128..255 in lines of 16, spaced so each character is a word of its own.
std::string cp437Lines() {
  std::string lines;
  for (int code = 128; code < 256; ++code) {
    lines += static_cast<char>(code);
    lines += code % 16 == 15 ? "\r\n" : " ";
  }
  return lines;
}

using namespace std::string_literals;

struct StreamCase {
  const char* name;
  std::string stream;
};

const std::vector<StreamCase> streams = {
    {"underline", "\x1b-1UNDERLINED words\x1b-0 plain\r\n\x1b-\x01ON \x1b-\x00off\r\n"s},
    {"double width", "\x0eWIDE HEADING\r\nnormal after CR\r\n\x0eWIDE\x14narrow\r\n\x0e" +
                         repeated("W", 43) + "\r\n"},
    {"condensed special print at 8 lpi",
     "\x1b"
     "0\x0f" +
         repeated("\x1bX\x01SPECIAL condensed\x1bX\x00 plain condensed\r\n"s, 100)},
    {"wraps at the carriage", repeated("N", 85) + "\r\n\x0f" + repeated("0123456789", 23) +
                                  "\r\n\x12\x0e" + repeated("D", 45) + "\r\n"},
    {"the form's length at 6 lpi", numberedLines("LINE ", 140)},
    {"a spacing change mid-page", numberedLines("SIX ", 60) +
                                      "\x1b"
                                      "0" +
                                      numberedLines("EIGHT ", 30) +
                                      "\x1b"
                                      "2" +
                                      numberedLines("SIX AGAIN ", 10)},
    {"form feeds and a blank page", "FIRST\r\n\fSECOND\r\n\f\fFOURTH\r\n\f"},
    {"nothing at all", ""},
    {"every CP437 character", cp437Lines()},
    {"ignored controls and escapes",
     "A\x00\x07\x01"
     "B\x1b@C\x1bQD\x7f"
     "E\r\nlast\x1b"s},
    {"pitches mixed on a line",
     "AB\x0f"
     "cd\x12"
     "EF\x0eGH\r\n"},
};

TEST(SyntheticPreview, ShowsEachStreamsTextWhereTheStreamPutsIt) {
  TempDirectory directory;
  for (const StreamCase& c : streams) {
    std::string pdf = renderedPdf(directory, "synthetic", c.stream);
    EXPECT_EQ(joined(previewProblems(c.stream, pdf)), "") << c.name;
  }
}

TEST(SyntheticPreview, TheSameStreamGivesTheSameBytes) {
  TempDirectory directory;
  for (const StreamCase& c : streams) {
    std::string first = fileBytes(renderedPdf(directory, "first", c.stream));
    std::string second = fileBytes(renderedPdf(directory, "second", c.stream));
    ASSERT_FALSE(first.empty()) << c.name;
    EXPECT_TRUE(first == second) << c.name;
  }
}

}  // namespace
}  // namespace qdn::testing
