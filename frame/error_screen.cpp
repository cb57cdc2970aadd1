#include "frame/error_screen.hpp"

#include "frame/control_flow.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"

namespace qdn {

namespace {

// A value written in the highlight pair, then back to normal text.
void writeValue(ProgramContext& context, const Text& value) {
  setPair(context, 3);
  context.console().write(value);
  setPair(context, 1);
}

void writeNumbers(ProgramContext& context, const ProgramError& error, int location) {
  platform::Console& console = context.console();
  console.locate(3, 1);
  console.write("           ERROR NUMBER: ");
  writeValue(context, " " + numberText(static_cast<Number>(error.number())) + "/" +
                          numberText(static_cast<Number>(context.loopI)) + "/" +
                          numberText(static_cast<Number>(context.loopJ)) + " ");
  console.writeLine();
  console.writeLine();
  console.write("         ON LINE NUMBER: ");
  writeValue(context, " " + numberText(static_cast<Number>(location)) + " ");
  console.writeLine();
  console.writeLine();
  console.write("             IN PROGRAM: ");
  writeValue(context, " " + context.programName + " ");
  console.writeLine();
  // The lines onError writes next follow the cursor, so they move down when this block is present.
  if (!error.device().empty()) {
    console.writeLine();
    console.write("           ERROR DEVICE: ");
    writeValue(context, " " + error.device() + " ");
    console.writeLine();
  }
}

void writeMessage(ProgramContext& context, const ProgramError& error) {
  Text message = errorMessage(error.number(), error.fileName());
  if (message.empty()) return;
  // The label fills columns 1 to 25. With " 53/1/1 " in columns 26 to 33, this gives 34 + 1 + 1 =
  // 36, two blanks further on. Only the loop counters' widths are measured, so the error number's
  // own width does not move the message.
  int column = 34 + static_cast<int>(numberText(static_cast<Number>(context.loopI)).size() +
                                     numberText(static_cast<Number>(context.loopJ)).size());
  setPair(context, 3);
  context.console().locate(3, column);
  context.console().write(message);
  setPair(context, 2);
}

// What the screen showed, for the diagnostic program the user asked for.
ShownError shownErrorOf(const ProgramContext& context, const ProgramError& error, int location) {
  auto number = [](int value) { return numberText(static_cast<Number>(value)); };
  Text message = errorMessage(error.number(), error.fileName());
  std::size_t first = message.find_first_not_of(' ');
  message = first == Text::npos ? Text() : trimRight(message.substr(first));
  return {number(error.number()) + "/" + number(context.loopI) + "/" + number(context.loopJ),
          message, context.programName, number(location), error.device()};
}

}  // namespace

void onError(ProgramContext& context, const ProgramError& error, int location) {
  platform::Console& console = context.console();
  context.state.shownError = {};  // an earlier screen's error is over
  if (context.state.soundSetting != "OFF") context.platform.sound.play(errorTune);
  showFrame(context, "ERROR DETECTED", 3);
  setPair(context, 1);
  console.locate(23, 1);
  console.write("Note:  If you can't reset from this error by pressing [ENTER], press [X] to");
  console.write("re-start the program.");
  writeNumbers(context, error, location);
  console.writeLine();
  console.writeLine();
  console.writeLine("Record the above information and refer to your user's manual (Appendix F).");
  console.writeLine();
  console.write("Press [ENTER] to reset...");
  setPair(context, 5);
  console.write(context.state.cursorBlockText);
  setPair(context, 2);
  writeMessage(context, error);
  for (;;) {
    platform::Key key = context.keyboard().wait();
    switch (key.extended() ? 0 : key.character) {
      case 'D':
      case 'd':
        context.state.shownError = shownErrorOf(context, error, location);
        throw StartNextProgram{context.state.programDirectory, "LOOK.EXE"};
      case 'X':
      case 'x':
        console.clear();
        throw EndProgram{0};
      case platform::keys::enter:
      case platform::keys::escape: return;
      default: console.write(context.state.bellText);
    }
  }
}

}  // namespace qdn
