/*
 * Fills the fixed members of the hand-over state: colours, calendar, control texts, border lines
 * and printer codes. The constant tables feed two fill helpers, which initHandOverState runs once
 * the display type is settled, because the choice of colour set depends on it. Directories,
 * configuration and the other members stay as the caller left them.
 */
#include "frame/hand_over_state.hpp"

namespace qdn {

namespace {

struct Pair {
  int foreground, background;
};

// The nine colour pairs of the colour and monochrome sets.
constexpr std::array<Pair, 9> colourSet{{{14, 0}, {15, 0}, {15, 4}, {31, 4}, {31, 0},
                                         {14, 9}, {9, 0}, {15, 0}, {3, 0}}};
constexpr std::array<Pair, 9> monochromeSet{{{15, 0}, {7, 0}, {0, 7}, {16, 7}, {31, 0},
                                             {9, 0}, {15, 0}, {15, 0}, {15, 0}}};

constexpr std::array<int, 13> daysOfMonth{0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::array<const char*, 13> monthNames{"",    "JAN", "FEB", "MAR", "APR",
                                                 "MAY", "JUN", "JUL", "AUG", "SEP",
                                                 "OCT", "NOV", "DEC"};
constexpr std::array<const char*, 9> dayNames{"",       "MONDAY",   "TUESDAY",
                                              "WEDNESDAY", "THURSDAY", "FRIDAY",
                                              "SATURDAY",  "SUNDAY",   "SPECIAL DAY"};

// Taking codes one by one keeps zero bytes, as in {27, 45, 0}, where a C string would end.
Text bytes(std::initializer_list<int> codes) {
  Text text;
  for (int c : codes) text += static_cast<char>(c);
  return text;
}

void fillColours(HandOverState& state) {
  const auto& set = state.displayType == colourDisplay ? colourSet : monochromeSet;
  for (int p = 1; p <= 9; ++p) {
    auto [foreground, background] = set[p - 1];
    state.colorTable[2 * p - 1] = static_cast<Number>(foreground);
    state.colorTable[2 * p] = static_cast<Number>(background);
    // The foreground's 16 bit moves up to 128 beside the background: colour pair 4 (31, 4) gives
    // 15 + 64 + 128 = 207 in slot 24.
    state.colorTable[20 + p] = static_cast<Number>((foreground & 15) + 16 * background +
                                                   8 * (foreground & 16));
  }
  state.colorTable[30] = 48;
  for (int i = 1; i <= 30; ++i) state.colorTableInt[i] = static_cast<Integer>(state.colorTable[i]);
}

void fillCalendar(HandOverState& state) {
  for (int h = 0; h <= 23; ++h) {
    // Hours 0 and 12 both show as 12, and 13 becomes " 1", so each label is two characters wide.
    int clock = h % 12 == 0 ? 12 : h % 12;
    state.hourLabel[h] = (clock < 10 ? " " : "") + std::to_string(clock);
  }
  for (int d = 1; d <= 8; ++d) state.dayName[d] = dayNames[d];
  double before = 0;
  for (int m = 1; m <= 12; ++m) {
    state.monthDays[m] = static_cast<Number>(daysOfMonth[m]);
    state.monthDaysInt[m] = static_cast<Integer>(daysOfMonth[m]);
    state.monthDaysText[m] = std::to_string(daysOfMonth[m]);
    state.monthAbbrev[m] = monthNames[m];
    // Stored before the month's own days are added, so March gets 31 + 28 = 59 and slot 13 ends at
    // 365; leap days are not counted.
    state.cumulativeDays[m] = before;
    before += daysOfMonth[m];
  }
  state.cumulativeDays[13] = before;
}

}  // namespace

PrinterCodes printerCodesOf(PrinterCodeSet set) {
  PrinterCodes codes;
  codes.condensedOff = bytes({18});
  codes.doubleWidthOn = bytes({14});
  codes.doubleWidthOff = bytes({20});
  if (set == PrinterCodeSet::standard) {
    codes.condensedOn = bytes({15});
    codes.lineSpacing8 = bytes({27, 48});
    codes.lineSpacing6 = bytes({27, 50});
    codes.underlineOn = bytes({27, 45, 1});
    codes.underlineOff = bytes({27, 45, 0});
    // Both extras are still empty here, so the reset is 18, 27, 50. It holds copies: changing a
    // part later does not change it.
    codes.printerReset =
        codes.condensedOff + codes.lineSpacing6 + codes.printerExtra1 + codes.printerExtra2;
  } else {
    codes.specialPrintOn = bytes({27, 88, 1});
    codes.specialPrintOff = bytes({27, 88, 0});
    codes.printerReset = codes.condensedOff + codes.specialPrintOff;
  }
  return codes;
}

void initHandOverState(HandOverState& state, PrinterCodeSet codes) {
  // Must precede fillColours, which takes any text other than colourDisplay, even an empty one, as
  // monochrome.
  if (state.displayType.empty()) state.displayType = colourDisplay;
  fillColours(state);
  state.formFeedText = bytes({12});
  state.bellText = bytes({7});
  state.cursorBlockText = bytes({219});
  state.borderLine[1] = Text(80, static_cast<char>(219));
  state.borderLine[2] = Text(80, static_cast<char>(205));
  state.borderLine[3] = Text(80, static_cast<char>(196));
  state.borderLine[4] = Text(80, static_cast<char>(175));
  fillCalendar(state);
  state.printerCodes = printerCodesOf(codes);
}

// The match is exact: a trailing blank or lower case makes openShared open files single-user.
bool inNetworkMode(const HandOverState& state) { return state.networkMode() == "NETBIOS"; }

}  // namespace qdn
