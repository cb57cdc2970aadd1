/*
 * Keeps the screen as one flat array of cells, row after row. Text at the cursor goes through put
 * and newLine, while writeCells and clearRect address cells directly and leave the cursor alone.
 * Only the bell reaches the device from here, through ring.
 */
#include "platform/console.hpp"

#include <algorithm>

namespace qdn::platform {

namespace {

bool inside(int row, int column) {
  return row >= 1 && row <= Console::rows && column >= 1 && column <= Console::columns;
}

// Row 1, column 1 gives 0 and row 25, column 80 gives 1999; the caller keeps both in range.
int indexOf(int row, int column) { return (row - 1) * Console::columns + (column - 1); }

}  // namespace

void Console::write(std::string_view text) {
  for (char c : text) {
    auto character = static_cast<std::uint8_t>(c);
    if (character == 7) {
      beep();
    } else if (character == 13 || character == 10) {
      newLine();
    } else {
      put(character);
    }
  }
}

void Console::writeLine(std::string_view text) {
  write(text);
  newLine();
}

void Console::locate(int row, int column) {
  cursorRow_ = std::clamp(row, 1, rows);
  cursorColumn_ = std::clamp(column, 1, columns);
}

void Console::put(std::uint8_t character) {
  // The wrap waits for the next character: after column 80 the cursor stands at 81, so a full row
  // followed by a 13 moves down one row, not two.
  if (cursorColumn_ > columns) newLine();
  cells_[indexOf(cursorRow_, cursorColumn_)] = Cell{character, attribute_};
  ++cursorColumn_;
}

// The bottom row does not scroll the form away: the cursor stays on it.
void Console::newLine() {
  cursorColumn_ = 1;
  if (cursorRow_ < rows) ++cursorRow_;
}

void Console::writeCells(int row, int column, std::string_view text, std::uint8_t attribute) {
  if (!inside(row, column)) return;
  int index = indexOf(row, column);
  for (char c : text) {
    // Text runs on into the next row; from row 25, column 79 the index starts at 1998 and two
    // characters fit.
    if (index >= rows * columns) break;
    cells_[index++] = Cell{static_cast<std::uint8_t>(c), attribute};
  }
}

void Console::clear() {
  cells_.fill(Cell{' ', attribute_});
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void Console::clearRect(int top, int left, int bottom, int right, std::uint8_t attribute) {
  // Clipping keeps indexOf in range; a rectangle wholly off the screen leaves the loops nothing to
  // do.
  top = std::max(top, 1);
  left = std::max(left, 1);
  bottom = std::min(bottom, rows);
  right = std::min(right, columns);
  for (int row = top; row <= bottom; ++row)
    for (int column = left; column <= right; ++column)
      cells_[indexOf(row, column)] = Cell{' ', attribute};
}

void Console::beep() { ring(); }

Cell Console::cell(int row, int column) const {
  return inside(row, column) ? cells_[indexOf(row, column)] : Cell{};
}

std::string Console::rowText(int row) const {
  std::string text;
  if (row < 1 || row > rows) return text;
  for (int column = 1; column <= columns; ++column)
    text += static_cast<char>(cells_[indexOf(row, column)].character);
  return text;
}

}  // namespace qdn::platform
