/*
 * Clears the console, sounds the bell and turns one key press into an exception that ends or
 * restarts the program.
 */
#include "frame/interrupt_screen.hpp"

#include "frame/control_flow.hpp"
#include "frame/screen_frame.hpp"

namespace qdn {

void showInterruptScreen(ProgramContext& context) {
  platform::Console& console = context.console();
  console.clear();
  console.write(context.state.bellText);
  setPair(context, 1);
  console.writeLine("CTRL-C PRESSED");
  console.writeLine();
  console.write("PRESS [X] TO EXIT TO SYSTEM - OR - ANY OTHER KEY TO RESUME PROGRAM");
  // Neither way out returns, so the interrupted field is not resumed.
  if (context.keyboard().wait() == platform::Key::typed('X')) throw EndProgram{0};
  throw RestartAtMainMenu{};
}

}  // namespace qdn
