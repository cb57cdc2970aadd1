// The console on a real terminal, through ncursesw. The grid is drawn at the top left, CP437 shown
// as Unicode; present() sends only the cells changed since the last one. A terminal smaller than
// 80 x 25 shows a notice of the size needed instead of a clipped form, and the form comes back
// whole as soon as the terminal is large enough; the keyboard drops the keys typed meanwhile,
// which would act on a form nobody sees. One instance at a time: it owns the terminal
// from construction to destruction, except between suspend() and resume().
#pragma once

#include <array>

#include "platform/console.hpp"

struct screen;  // ncurses' SCREEN

namespace qdn::platform {

class TerminalConsole : public Console {
 public:
  // Takes the terminal over; throws std::runtime_error when ncurses cannot drive it, or when
  // the terminal cannot place the cursor (TERM=dumb).
  TerminalConsole();
  ~TerminalConsole() override;
  TerminalConsole(const TerminalConsole&) = delete;
  TerminalConsole& operator=(const TerminalConsole&) = delete;

  void present() override;
  void suspend() override;
  void resume() override;

  // A descriptor that turns readable when the terminal has been resized, for the keyboard to
  // wait on beside the input; takeResize() then adopts the new size and redraws.
  int resizeNotifier() const { return resizePipe_[0]; }
  void takeResize();
  // The terminal is too small for the form: what it shows is the notice, so no key may act.
  bool showsSizeNotice() const;

 protected:
  void ring() override;

 private:
  void watchResizes();
  void stopWatchingResizes();
  void openScreen();
  void setUpColours();
  void adoptTerminalSize();
  bool fits() const;
  void showSizeNotice();
  // Each says whether it changed what the terminal is to show.
  bool drawChangedCells();
  void drawCell(int index);
  bool placeCursor();

  ::screen* screen_ = nullptr;
  bool active_ = false;       // false between suspend and resume
  bool colours_ = false;
  bool brightColours_ = false;  // 16 colours: bright foregrounds as colours 8..15, not bold
  bool metaSendsEscape_ = false;
  bool shadowValid_ = false;  // shadow_ is what the terminal shows
  bool noticeShown_ = false;
  int cursorShape_ = -1;      // as last given to curs_set
  int cursorAt_ = -1;         // cell index of the cursor as last placed
  int resizePipe_[2] = {-1, -1};
  std::array<Cell, rows * columns> shadow_{};
};

}  // namespace qdn::platform
