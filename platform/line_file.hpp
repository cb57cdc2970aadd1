// Line-oriented files: the configuration files are read item by item (items separated by
// commas or line ends, a text item optionally in double quotes); log files are written line by
// line. Files written on DOS end their lines with CR LF; both CR LF and LF are read.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace qdn::platform {

// Reads the items of a line file held in memory; pure, so the parser can be fuzzed. Blanks and
// line ends before an item are skipped, so the line structure does not matter; a DOS end-of-file
// mark (character 26) ends the content.
class LineItemReader {
 public:
  explicit LineItemReader(std::string content, std::string fileName = {});

  // The next text item: a quoted item may hold commas (the quotes are not part of it, and what
  // follows the closing quote up to the separator is dropped); an unquoted item runs to the next
  // comma or line end. nullopt at the end of the file.
  std::optional<std::string> nextText();
  // The text of the next numeric item, which also ends at a blank; the caller converts it.
  std::optional<std::string> nextNumberText();
  // As above, but the end of the file throws PlatformError(inputPastEnd, fileName).
  std::string text();
  std::string numberText();

  bool atEnd() const;
  const std::string& fileName() const { return fileName_; }

 private:
  void skipToItem();
  void skipPastSeparator();
  std::string itemUntil(std::string_view terminators);

  std::string content_;
  std::string fileName_;
  std::size_t position_ = 0;
};

// The whole file, for LineItemReader. Throws PlatformError(fileNotFound, path) when missing.
LineItemReader openLineFile(const std::string& path);

// The lines of a line file's content without their line ends: CR LF, LF and a lone CR each
// end one, a DOS end-of-file mark (character 26) ends the content. Pure, so it can be fuzzed.
std::vector<std::string> splitLines(std::string_view content);
// The lines of the file, as splitLines gives them. Throws PlatformError when the file cannot
// be read.
std::vector<std::string> readLines(const std::string& path);

// Writes the lines, each ended with CR LF, into a temporary file beside the target and renames
// it into place, so the file is never left half written. Throws PlatformError.
void writeLines(const std::string& path, const std::vector<std::string>& lines);

}  // namespace qdn::platform
