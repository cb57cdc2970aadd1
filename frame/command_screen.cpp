// While a command runs the terminal belongs to it, and its output is on the terminal, not in
// our screen cells: taking the terminal back redraws the cells and would wipe the output before
// anyone read it. So the prompt after a command and the wait for its key are done by the shell,
// on the terminal, before the program takes it back.
#include "frame/command_screen.hpp"

#include <filesystem>
#include <system_error>

#include "frame/field_editor.hpp"
#include "frame/screen_frame.hpp"

namespace qdn {

namespace {

// After the command: the prompt with a blinking block, the cursor hidden; then single keys
// without echo until Enter or a lone Esc (a function key's sequence rings like any other key).
// Without a terminal (no key can come) the wait ends at once.
constexpr std::string_view pauseScript = R"(printf '\n%s' 'Press [ENTER] to return to QDN Plus...'
tput civis 2>/dev/null; tput blink 2>/dev/null; printf '\342\226\210'; tput sgr0 2>/dev/null
qdn_tty=$(stty -g 2>/dev/null)
stty -icanon -echo -isig 2>/dev/null
while :; do
  stty min 1 time 0 2>/dev/null
  qdn_key=$(dd bs=1 count=1 2>/dev/null | od -An -tu1 | tr -d ' \n')
  stty min 0 time 1 2>/dev/null
  qdn_more=$(dd bs=64 count=1 2>/dev/null | od -An -tu1 | tr -d ' \n')
  case "$qdn_key:$qdn_more" in :|10:|13:|27:) break ;; esac
  printf '\a'
done
[ -n "$qdn_tty" ] && stty "$qdn_tty" 2>/dev/null
tput cnorm 2>/dev/null
)";

std::string shellQuoted(std::string_view text) {
  std::string quoted = "'";
  for (char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// The shell's own working directory is ours: a child cannot write into the form, so we do.
Text currentDirectory() {
  std::error_code error;
  std::filesystem::path directory = std::filesystem::current_path(error);
  return error ? Text() : directory.string();
}

void showCommandScreen(ProgramContext& context) {
  platform::Console& console = context.console();
  showFrame(context, "PERFORM DOS FUNCTION", 2);
  setPair(context, 1);
  console.locate(24, 1);
  console.write("[Esc] = Exit.");
  console.locate(3, 1);
  console.write("Current drive and directory: " + currentDirectory());
  console.locate(9, 1);
  console.writeLine(
      "Pressing [ENTER] without a command will cause you to exit to DOS.  To return");
  console.write("to the program, enter \"EXIT\" at the DOS prompt.");
}

// Commands here are case-sensitive, unlike DOS: with the frame's Caps Lock on, every plain
// letter would reach the shell as a capital. The lock is off while the command is typed and
// back as it was however the field is left.
class CapsLockOff {
 public:
  explicit CapsLockOff(platform::Keyboard& keyboard)
      : keyboard_(keyboard), was_(keyboard.capsLock()) {
    keyboard_.setCapsLock(false);
  }
  ~CapsLockOff() { keyboard_.setCapsLock(was_); }
  CapsLockOff(const CapsLockOff&) = delete;
  CapsLockOff& operator=(const CapsLockOff&) = delete;

 private:
  platform::Keyboard& keyboard_;
  bool was_;
};

Text askCommand(ProgramContext& context) {
  context.console().locate(5, 1);
  context.console().write("Enter DOS function to perform: ");
  FieldRequest& field = context.field;
  field = FieldRequest{};
  field.fieldType = 1;
  field.fieldLength = 30;
  field.fieldRow = 5;
  field.fieldColumn = 31;
  field.escapeAction = 1;
  CapsLockOff asTyped(context.keyboard());
  editField(context);
  return context.result.fieldText;
}

// The terminal is handed over for the call and taken back whatever happens in it.
template <typename Run>
void withTerminalSuspended(ProgramContext& context, Run run) {
  context.console().suspend();
  try {
    run();
  } catch (...) {
    context.console().resume();
    throw;
  }
  context.console().resume();
}

void openShell(ProgramContext& context) {
  context.console().locate(1, 1);
  context.console().showCursor(true);
  withTerminalSuspended(context, [&] { context.platform.processes.runShell(); });
}

void runTypedCommand(ProgramContext& context, const Text& command) {
  withTerminalSuspended(
      context, [&] { context.platform.processes.runCommand(commandScript(command)); });
}

}  // namespace

std::string commandScript(std::string_view command) {
  return "/bin/sh -c " + shellQuoted(command) + "\n" + std::string(pauseScript);
}

void runCommandScreen(ProgramContext& context) {
  for (;;) {
    showCommandScreen(context);
    Text command = askCommand(context);
    context.console().clear();
    if (command.empty()) {
      openShell(context);
    } else {
      runTypedCommand(context, command);
    }
  }
}

}  // namespace qdn
