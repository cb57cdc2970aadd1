// ncursesw output. Colour pairs are numbered so that white on black is pair 0, which is how 64 of
// them fit the 64 pairs of an 8-colour terminal. The size is taken from the terminal itself on
// SIGWINCH, whose handler only wakes the keyboard through a pipe; the drawing happens there.
#include "platform/terminal_console.hpp"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/cp437.hpp"

namespace qdn::platform {

namespace {

volatile std::sig_atomic_t resizeWriteEnd = -1;
struct sigaction previousWinchAction {};

void onWinch(int) {
  int saved = errno;
  char byte = 1;
  if (resizeWriteEnd >= 0 && ::write(resizeWriteEnd, &byte, 1) < 0) {
    // A full pipe already says that the size changed.
  }
  errno = saved;
}

// Box characters are drawn only in a UTF-8 locale. Only the character type is taken from the
// environment: the numbers the programs format must not follow a national locale.
void chooseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (std::string_view(nl_langinfo(CODESET)) != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

void writeToTerminal(std::string_view bytes) {
  if (::write(STDOUT_FILENO, bytes.data(), bytes.size()) < 0) {
    // Nothing to be done about a terminal that takes no output.
  }
}

std::string termName() {
  const char* term = std::getenv("TERM");
  return std::string("\"") + (term ? term : "") + "\"";
}

bool hasCapability(const char* name) {
  const char* code = tigetstr(name);
  return code != nullptr && code != reinterpret_cast<char*>(-1) && *code != '\0';
}

// A terminal that only writes line after line (TERM=dumb) would show the last row of a form.
bool addressesCursor() { return hasCapability("cup"); }

bool hasAlternateScreen() { return hasCapability("smcup"); }

// The terminal's clear (and home) after endwin, with the padding it asks for.
void clearAfterLeaving() {
  if (hasCapability("clear")) putp(tigetstr("clear"));
}

// xterm sends Alt-keys as ESC + key only with metaSendsEscape on.
bool wantsMetaSendsEscape() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::string_view(term).starts_with("xterm");
}

constexpr std::string_view metaSendsEscapeOn = "\x1b[?1036h";
constexpr std::string_view metaSendsEscapeOff = "\x1b[?1036l";

// PC colour numbers (blue = 1, red = 4) to curses ones (red = 1, blue = 4); 8..15 bright.
short cursesColour(int pcColour) {
  constexpr short curses[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                               COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};
  return static_cast<short>(curses[pcColour & 7] + (pcColour & 8));
}

// Foreground 7 on background 0 is pair 0; the xor keeps the numbering one to one.
short pairOf(int foreground, int background, int foregrounds) {
  return static_cast<short>(background * foregrounds + (foreground ^ 7));
}

}  // namespace

TerminalConsole::TerminalConsole() {
  chooseUtf8Locale();
  watchResizes();
  try {
    openScreen();
  } catch (...) {
    stopWatchingResizes();
    throw;
  }
}

// Installed before ncurses starts, so that ncurses leaves SIGWINCH to us.
void TerminalConsole::watchResizes() {
  if (::pipe2(resizePipe_, O_NONBLOCK | O_CLOEXEC) != 0)
    throw std::runtime_error(std::string("cannot watch the terminal size: ") +
                             std::strerror(errno));
  resizeWriteEnd = resizePipe_[1];
  struct sigaction action {};
  action.sa_handler = onWinch;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &action, &previousWinchAction);
}

void TerminalConsole::stopWatchingResizes() {
  sigaction(SIGWINCH, &previousWinchAction, nullptr);
  resizeWriteEnd = -1;
  ::close(resizePipe_[0]);
  ::close(resizePipe_[1]);
}

void TerminalConsole::openScreen() {
  screen_ = newterm(nullptr, stdout, stdin);
  if (screen_ == nullptr) throw std::runtime_error("cannot drive the terminal type " + termName());
  if (!addressesCursor()) {
    endwin();
    delscreen(screen_);
    screen_ = nullptr;
    throw std::runtime_error("cannot drive the terminal type " + termName() +
                             ": it cannot move the cursor to a place on the screen");
  }
  raw();  // Ctrl-C and Ctrl-D arrive as characters
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  typeahead(-1);  // the keyboard reads the input itself; ncurses must not stop a redraw for it
  setUpColours();
  metaSendsEscape_ = wantsMetaSendsEscape();
  if (metaSendsEscape_) writeToTerminal(metaSendsEscapeOn);
  adoptTerminalSize();
  active_ = true;
}

// A terminal without an alternate screen (linux, vt100) keeps what the program showed last
// after endwin, whichever way the program ended: the terminal's own clear wipes it and puts
// the shell's prompt at the top. A terminal with one goes back to the shell's screen as it was.
TerminalConsole::~TerminalConsole() {
  if (active_) {
    curs_set(1);
    endwin();
    if (metaSendsEscape_) writeToTerminal(metaSendsEscapeOff);
    if (!hasAlternateScreen()) clearAfterLeaving();
  }
  delscreen(screen_);
  stopWatchingResizes();
}

// Without 64 pairs the cells go monochrome: reverse for a coloured background, bold for bright.
void TerminalConsole::setUpColours() {
  if (!has_colors() || start_color() == ERR || COLORS < 8 || COLOR_PAIRS < 64) return;
  colours_ = true;
  brightColours_ = COLORS >= 16 && COLOR_PAIRS >= 128;
  int foregrounds = brightColours_ ? 16 : 8;
  for (int background = 0; background < 8; ++background)
    for (int foreground = 0; foreground < foregrounds; ++foreground) {
      short pair = pairOf(foreground, background, foregrounds);
      if (pair != 0) init_pair(pair, cursesColour(foreground), cursesColour(background));
    }
}

void TerminalConsole::adoptTerminalSize() {
  winsize size{};
  if (::ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0)
    resizeterm(size.ws_row, size.ws_col);
}

void TerminalConsole::takeResize() {
  char drained[64];
  while (::read(resizePipe_[0], drained, sizeof drained) > 0) {
  }
  if (!active_) return;
  adoptTerminalSize();
  shadowValid_ = false;
  noticeShown_ = false;
  present();
}

bool TerminalConsole::fits() const { return LINES >= rows && COLS >= columns; }

bool TerminalConsole::showsSizeNotice() const { return active_ && !fits(); }

void TerminalConsole::present() {
  if (!active_) return;
  if (!fits()) {
    showSizeNotice();
    return;
  }
  if (!shadowValid_) {
    werase(stdscr);
    clearok(curscr, TRUE);
  }
  bool changed = drawChangedCells();
  if (placeCursor() || changed) wrefresh(stdscr);
}

// Shown once for each size: the program may present many times while it stays too small.
void TerminalConsole::showSizeNotice() {
  if (noticeShown_) return;
  const std::string lines[] = {
      "This screen needs 80 x 25.",
      "The terminal is " + std::to_string(COLS) + " x " + std::to_string(LINES) + ".",
      "Please make it larger.",
      "Keys typed until then are ignored.",
  };
  constexpr int count = static_cast<int>(std::size(lines));
  werase(stdscr);
  clearok(curscr, TRUE);
  int top = std::max(0, (LINES - count) / 2);
  for (int i = 0; i < count && top + i < LINES; ++i) {
    int width = static_cast<int>(lines[i].size());
    int left = std::max(0, (COLS - width) / 2);
    mvwaddnstr(stdscr, top + i, left, lines[i].c_str(), COLS - left);
  }
  curs_set(0);
  cursorShape_ = 0;
  wrefresh(stdscr);
  noticeShown_ = true;
  shadowValid_ = false;
}

bool TerminalConsole::drawChangedCells() {
  bool changed = false;
  for (int index = 0; index < rows * columns; ++index) {
    if (shadowValid_ && cells()[index] == shadow_[index]) continue;
    drawCell(index);
    shadow_[index] = cells()[index];
    changed = true;
  }
  shadowValid_ = true;
  return changed;
}

// Blink is bit 7; bright foregrounds (bit 3) are colours 8..15 or, with 8 colours, bold.
void TerminalConsole::drawCell(int index) {
  Cell cell = cells()[index];
  int foreground = cell.attribute & 15;
  int background = (cell.attribute >> 4) & 7;
  attr_t attributes = (cell.attribute & 128) ? A_BLINK : A_NORMAL;
  short pair = 0;
  if (!colours_) {
    if (background != 0) attributes |= A_REVERSE;
    if (foreground & 8) attributes |= A_BOLD;
  } else if (brightColours_) {
    pair = pairOf(foreground, background, 16);
  } else {
    if (foreground & 8) attributes |= A_BOLD;
    pair = pairOf(foreground & 7, background, 8);
  }
  wchar_t text[2] = {static_cast<wchar_t>(cp437::toUnicode(cell.character)), L'\0'};
  cchar_t shown;
  setcchar(&shown, text, attributes, pair, nullptr);
  mvwadd_wchnstr(stdscr, index / columns, index % columns, &shown, 1);
}

// The cursor can stand just past column 80 after a write; it is shown on column 80 then.
bool TerminalConsole::placeCursor() {
  int shape = cursorVisible() ? 1 : 0;
  int at = (cursorRow() - 1) * columns + std::min(cursorColumn(), columns) - 1;
  bool changed = shape != cursorShape_ || at != cursorAt_;
  if (shape != cursorShape_) curs_set(shape);
  cursorShape_ = shape;
  cursorAt_ = at;
  wmove(stdscr, at / columns, at % columns);
  return changed;
}

void TerminalConsole::suspend() {
  if (!active_) return;
  if (metaSendsEscape_) writeToTerminal(metaSendsEscapeOff);
  curs_set(1);
  endwin();
  active_ = false;
}

// The shell may have changed anything on the screen, and the size too.
void TerminalConsole::resume() {
  if (active_) return;
  active_ = true;
  if (metaSendsEscape_) writeToTerminal(metaSendsEscapeOn);
  cursorShape_ = -1;
  takeResize();
}

void TerminalConsole::ring() {
  if (active_) ::beep();  // ncurses, not Console::beep
  else writeToTerminal("\a");
}

}  // namespace qdn::platform
