// The jumps of the programs, as exceptions with one catcher each (see program_runner):
// an abandoned entry goes to the program's key dispatch, a restart to the program's top loop,
// the end of the program and the start of the next one to main.
#pragma once

#include <string>
#include <vector>

namespace qdn {

// The entry was left by an enabled function key (key 1..10) or by Esc (key 11); action is the
// action number of that key (functionKeyAction entry, or escapeAction for Esc).
struct EntryAbandoned {
  int key = 0;
  int action = 0;
};

// Back to the program's main menu, afresh (error screen, interrupt screen, an abandoned report).
struct RestartAtMainMenu {};

// A report left by Esc at one of its prompts or while printing. CUSLABEL goes back to its
// criteria form; a program that does not catch it is back at its main menu.
struct ReportAbandoned {};

// Ends the program and returns to the operating system without starting the menu.
struct EndProgram {
  int status = 0;
};

// What an exit changed before it asked for the next program: the slots of handOverText it
// wrote, as they were, and whether KEYS.FIL was open. A start that fails puts them back, so the
// program resumes with the state it had before the exit.
struct ExitChanges {
  struct Slot {
    int index = 0;
    std::string before{};
  };
  std::vector<Slot> slots{};
  bool keysFileWasOpen = false;
};

// Replace this program by another of the suite, given by its DOS name ("MENU.EXE") and the
// directory prefix it is started from.
struct StartNextProgram {
  std::string directory;
  std::string name;
  ExitChanges changes{};  // none when the state was left as it was
};

}  // namespace qdn
