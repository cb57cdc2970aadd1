// The state handed from program to program of the suite: filled once by the menu side
// (initHandOverState and the configuration loaders), read by every program, a few members
// changed, and handed on with every member intact, including slots no program gives a role.
// Index ranges are inclusive, so an array of n + 1 entries serves indexes 0..n.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qdn {

using Text = std::string;  // CP437 bytes, any length
using Number = float;      // a single-precision value
using Integer = std::int16_t;

struct PrinterCodes {
  Text condensedOn, condensedOff, lineSpacing8, lineSpacing6, printerExtra1, printerExtra2;
  Text underlineOn, underlineOff, specialPrintOn, specialPrintOff, doubleWidthOn, doubleWidthOff;
  Text printerReset;

  bool operator==(const PrinterCodes&) const = default;
};

// Settings of this machine that travel with the state (they have no place in the store's
// configuration files): where reports are printed, the master password of the item editor,
// and the directories that stand for the drive letters A to E a user may name.
struct StationSettings {
  Text printerDestination;  // "file:PATH", "device:PATH" or "command:COMMAND"
  Text masterPassword;      // empty: no master password is accepted
  std::array<Text, 5> driveDirectories{};  // A..E, each "" (no directory) or ending in "/"
  double previewLeftMargin = 0.25;         // inches: the preview printer's calibration
  double previewTopOfForm = 0;
  Text exportDirectory;  // where the menu's exports go, ending in "/"
  Text settingsFile;  // the settings file the station was set from, "" for the defaults
  Text reportShelf;               // "" or the directory every print job is kept in, ending in "/"
  Number reportShelfKeep = 200;   // jobs kept there; the oldest past this are removed

  bool operator==(const StationSettings&) const = default;
};

// The error an error screen showed when its user asked there for the diagnostic program, as
// the screen wrote it, so that program can show it first; all empty at any other time.
struct ShownError {
  Text number;    // "53/0/0": the error number and the loop counters
  Text message;   // "FILE NOT FOUND - /store/OPTIONS.DTA", without the blanks around it
  Text program;   // "MENU.EXE"
  Text location;  // the line number the screen showed
  Text device;

  bool empty() const { return number.empty(); }
  bool operator==(const ShownError&) const = default;
};

struct HandOverState {
  std::array<Text, 101> handOverText{};
  std::array<Number, 61> colorTable{};
  std::array<Integer, 61> colorTableInt{};
  std::array<Number, 12> functionKeyAction{};
  std::array<Text, 11> functionKeyLabel{};
  std::array<Number, 11> pageReference{};
  std::array<Text, 21> altKeyMacro{};
  std::array<Text, 6> borderLine{};
  std::array<Integer, 26> clearWindowCode{};  // left empty: the window clear is done natively
  Text programDirectory, dataDirectory, sortDirectory, storeNumberText;
  Text displayType, soundSetting;
  Text formFeedText, bellText, cursorBlockText;
  Number messagePause = 0;
  Number keyboardIdleLimit = 0;
  PrinterCodes printerCodes;
  std::array<double, 14> cumulativeDays{};
  std::array<Integer, 13> monthDaysInt{};
  std::array<Number, 13> monthDays{};
  std::array<Text, 13> monthDaysText{};
  std::array<Text, 13> monthAbbrev{};
  std::array<Text, 9> dayName{};
  std::array<Text, 25> hourLabel{};

  // Configuration (loaded from COMPANY.DTA, DAILY.DTA, PRICES.DTA, OPTIONS.DTA).
  std::array<Text, 126> companyText{};                          // 1..125
  std::array<std::array<Number, 5>, 6> companyNumber{};          // (1..5, 1..4)
  std::array<Text, 26> dailyText{};                             // 1..25
  std::array<std::array<Text, 26>, 10> optionText{};             // (0..9, 0..25)
  using PriceBlock = std::array<std::array<std::array<Number, 5>, 14>, 9>;
  std::array<PriceBlock, 4> priceTable{};                        // (0..3, 1..8, 1..13, 1..4)
  std::array<std::array<std::array<Number, 3>, 5>, 4> priceTableB{};  // (1..3, 1..4, 1..2)

  // Used by the item editor: the password level required for protected function k.
  std::array<Text, 61> passwordLevel{};

  StationSettings station;
  ShownError shownError;

  // Named slots of handOverText.
  Text& menuReturnToken() { return handOverText[8]; }
  Text& rentalsDirectory() { return handOverText[16]; }
  Text& stationNumber() { return handOverText[28]; }
  Text& networkMode() { return handOverText[66]; }
  const Text& networkMode() const { return handOverText[66]; }
  // The menu's note of the program it started last ("FRANLOG"), handed on by every program.
  static constexpr int startedByMenuSlot = 97;
  const Text& startedByMenu() const { return handOverText[startedByMenuSlot]; }

  bool operator==(const HandOverState&) const = default;
};

inline constexpr const char* colourDisplay = "GRAPHICS/COLOR";
inline constexpr const char* monochromeDisplay = "MONOCHROME";

// Which of the two printer-code sets the menu side fills.
enum class PrinterCodeSet { standard, second };

// Fills the fixed members as the menu side does at its start. There is no BIOS equipment byte
// to read: displayType is what the caller set (colour when empty).
void initHandOverState(HandOverState& state, PrinterCodeSet codes = PrinterCodeSet::standard);

// The printer codes of a set, printerReset built from its parts.
PrinterCodes printerCodesOf(PrinterCodeSet set);

// Colour pair p (1..9): foreground and background.
inline int pairForeground(const HandOverState& state, int pair) {
  return static_cast<int>(state.colorTable[2 * pair - 1]);
}
inline int pairBackground(const HandOverState& state, int pair) {
  return static_cast<int>(state.colorTable[2 * pair]);
}

bool inNetworkMode(const HandOverState& state);

}  // namespace qdn
