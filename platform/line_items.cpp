/*
 * Splits the text of a line file, held whole in memory, into items, read in order through one
 * shared position. Each read skips blanks and line ends, takes an item, then steps over one
 * separator, so the next read starts past it. The optional forms return nullopt at the end; the
 * plain ones throw a PlatformError naming the file.
 */
#include <cstdio>

#include "platform/line_file.hpp"
#include "platform/platform_error.hpp"

namespace qdn::platform {

namespace {

constexpr char endOfFileMark = 26;

bool isLineEnd(char c) { return c == '\r' || c == '\n'; }

}  // namespace

LineItemReader::LineItemReader(std::string content, std::string fileName)
    : content_(std::move(content)), fileName_(std::move(fileName)) {
  // The first byte 26 ends the data: it and all after it are cut, so the readers need only test
  // against size().
  if (auto mark = content_.find(endOfFileMark); mark != std::string::npos) content_.resize(mark);
}

bool LineItemReader::atEnd() const {
  for (std::size_t i = position_; i < content_.size(); ++i)
    if (content_[i] != ' ' && !isLineEnd(content_[i])) return false;
  return true;
}

void LineItemReader::skipToItem() {
  // Commas are not skipped here, so "A,,B" gives an empty second item.
  while (position_ < content_.size() && (content_[position_] == ' ' || isLineEnd(content_[position_])))
    ++position_;
}

// After an item: blanks, then one comma or one line end (CR LF counts as one).
void LineItemReader::skipPastSeparator() {
  while (position_ < content_.size() && content_[position_] == ' ') ++position_;
  if (position_ >= content_.size()) return;
  char c = content_[position_];
  if (c == ',') {
    ++position_;
  } else if (c == '\r') {
    ++position_;
    if (position_ < content_.size() && content_[position_] == '\n') ++position_;
  } else if (c == '\n') {
    ++position_;
  }
}

std::string LineItemReader::itemUntil(std::string_view terminators) {
  std::size_t end = content_.find_first_of(terminators, position_);
  if (end == std::string::npos) end = content_.size();
  std::string item = content_.substr(position_, end - position_);
  position_ = end;
  return item;
}

std::optional<std::string> LineItemReader::nextText() {
  skipToItem();
  if (position_ >= content_.size()) return std::nullopt;
  std::string item;
  if (content_[position_] == '"') {
    ++position_;
    item = itemUntil("\"");
    // Without a closing quote the item has taken all the remaining content, line ends included.
    if (position_ < content_.size()) ++position_;  // the closing quote
    itemUntil(",\r\n");                            // anything before the separator is dropped
  } else {
    item = itemUntil(",\r\n");
  }
  skipPastSeparator();
  return item;
}

std::optional<std::string> LineItemReader::nextNumberText() {
  skipToItem();
  if (position_ >= content_.size()) return std::nullopt;
  // A blank ends a number too: "1 2,3" gives 1, 2 and 3, where nextText would give "1 2" and 3.
  std::string item = itemUntil(" ,\r\n");
  skipPastSeparator();
  return item;
}

std::string LineItemReader::text() {
  if (auto item = nextText()) return *item;
  throw PlatformError(Failure::inputPastEnd, fileName_);
}

std::string LineItemReader::numberText() {
  if (auto item = nextNumberText()) return *item;
  throw PlatformError(Failure::inputPastEnd, fileName_);
}

}  // namespace qdn::platform
