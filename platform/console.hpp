// The text console: 25 rows of 80 cells, each a CP437 character and a PC attribute byte
// (bits 0-3 foreground, 4-6 background, 7 blink). The cell grid, the cursor and the current
// attribute live here, shared by every backend; a backend only shows the grid (present) and
// rings the bell. Rows and columns are 1-based, as on the forms.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace qdn::platform {

struct Cell {
  std::uint8_t character = ' ';
  std::uint8_t attribute = 7;
  bool operator==(const Cell&) const = default;
};

// Attribute byte of a foreground (0..31, +16 blinks) and background colour.
constexpr std::uint8_t attributeOf(int foreground, int background) {
  return static_cast<std::uint8_t>((foreground & 15) + 16 * background + 8 * (foreground & 16));
}

class Console {
 public:
  static constexpr int rows = 25;
  static constexpr int columns = 80;

  virtual ~Console() = default;

  // Text at the cursor in the current attribute, as a PRINT would: it wraps after column 80,
  // character 7 beeps instead of being shown, 13 and 10 end the line.
  void write(std::string_view text);
  void writeLine(std::string_view text = {});
  void locate(int row, int column);
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  void showCursor(bool visible) { cursorVisible_ = visible; }
  bool cursorVisible() const { return cursorVisible_; }

  void setAttribute(std::uint8_t attribute) { attribute_ = attribute; }
  void setColour(int foreground, int background) { attribute_ = attributeOf(foreground, background); }
  std::uint8_t attribute() const { return attribute_; }

  // Cells written directly: the cursor does not move; what passes the last cell is dropped.
  void writeCells(int row, int column, std::string_view text, std::uint8_t attribute);
  // The whole screen blank in the current attribute, cursor home.
  void clear();
  void clearRect(int top, int left, int bottom, int right, std::uint8_t attribute);
  void beep();

  Cell cell(int row, int column) const;
  // The characters of one row, 80 bytes of CP437.
  std::string rowText(int row) const;

  // Shows the grid on the device (only the cells that changed).
  virtual void present() = 0;
  // Hands the terminal to another program (a shell) and takes it back, redrawn whole.
  virtual void suspend() = 0;
  virtual void resume() = 0;

 protected:
  virtual void ring() = 0;
  const std::array<Cell, rows * columns>& cells() const { return cells_; }

 private:
  void newLine();
  void put(std::uint8_t character);

  std::array<Cell, rows * columns> cells_{};
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  bool cursorVisible_ = true;
  std::uint8_t attribute_ = 7;
};

}  // namespace qdn::platform
