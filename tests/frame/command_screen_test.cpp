/*
 * Checks the command screen that Ctrl-D opens from a field, and the shell script built for a
 * command typed there. The screen tests queue keys, let editField run until Esc throws
 * EntryAbandoned, then look at the screen cells and at the recorded processes, so no real command
 * is started. The script tests do the opposite: they pass commandScript's text to /bin/sh and read
 * what it prints. The two halves meet in commandScript, whose result the screen tests expect as
 * the recorded command.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "frame/command_screen.hpp"
#include "frame/control_flow.hpp"
#include "frame/field_editor.hpp"
#include "support/headless_program.hpp"

namespace qdn {
namespace {

// The full block of code page 437, which marks the cursor's cell in a field.
const std::string block = "\xdb";

// A program at one of its fields; Ctrl-D there opens the command screen, and Esc at the end of
// the keys leaves it for escape action 1.
struct AtCommandScreen {
  testing::HeadlessProgram program{ProgramId::invregst};

  // Only queues the keys. Nothing is read until leave() runs the editor, so a test can still
  // change the field request or the console in between.
  explicit AtCommandScreen(const std::string& keys) {
    FieldRequest& field = program.context.field;
    field.fieldType = 4;
    field.fieldLength = 5;
    field.fieldRow = 8;
    field.fieldColumn = 20;
    program.keys().type("12\x04" + keys + "\x1b");
  }
  // Returns the key and action that Esc left with. If editField returns normally, the test is
  // marked failed and an empty EntryAbandoned lets it run on.
  EntryAbandoned leave() {
    try {
      editField(program.context);
    } catch (const EntryAbandoned& left) {
      return left;
    }
    ADD_FAILURE() << "the command screen did not leave by Esc";
    return {};
  }
  platform::RecordedProcesses& processes() { return program.headless.processes; }
};

TEST(CommandScreen, TheScreen) {
  AtCommandScreen at("");
  at.leave();
  testing::HeadlessProgram& program = at.program;
  EXPECT_EQ(program.text(1, 7, 24), "  PERFORM DOS FUNCTION  ");
  EXPECT_EQ(program.text(22, 1, 3), "\xcd\xcd\xcd");
  std::string directory = std::filesystem::current_path().string();
  // The label with its final blank is 29 characters, so the width compared grows with the
  // directory's name.
  EXPECT_EQ(program.text(3, 1, 29 + static_cast<int>(directory.size())),
            "Current drive and directory: " + directory);
  // The field starts on the prompt's last blank.
  EXPECT_EQ(program.text(5, 1, 62),
            "Enter DOS function to perform:" + block + std::string(30, '\x16') + " ");
  // Column 30 is the prompt's colon in pair 1, column 31 the cursor block in pair 5, column 32 the
  // first filler cell in pair 3. The field's 31 cells end at column 61, checked next.
  EXPECT_EQ(program.pairs(5, 30, 3), "153");
  EXPECT_EQ(program.pairs(5, 61, 1), "3");
  EXPECT_EQ(program.text(9, 1, 80),
            "Pressing [ENTER] without a command will cause you to exit to DOS.  To return    ");
  std::string second = "to the program, enter \"EXIT\" at the DOS prompt.";
  EXPECT_EQ(program.text(10, 1, static_cast<int>(second.size()) + 1), second + " ");
  EXPECT_EQ(program.text(24, 1, 14), "[Esc] = Exit. ");
  for (int row : {3, 9, 10, 24}) EXPECT_EQ(program.pairOf(row, 1), 1) << "row " << row;
  EXPECT_EQ(program.text(8, 20, 3), "   ");  // the interrupted field is gone
}

TEST(CommandScreen, EscLeavesForEscapeAction1WhateverTheFieldHad) {
  AtCommandScreen at("dir");
  // A value other than 1, so that the action 1 expected below cannot have come from the
  // interrupted field.
  at.program.context.field.escapeAction = 4;
  EntryAbandoned left = at.leave();
  EXPECT_EQ(left.key, 11);
  EXPECT_EQ(left.action, 1);
  EXPECT_EQ(at.program.context.result.fieldKey, 11);
  // "dir" was typed without Enter, so Esc drops it and nothing runs.
  EXPECT_TRUE(at.processes().commands.empty());
  EXPECT_EQ(at.processes().shells, 0);
}

TEST(CommandScreen, ACommandRunsWithTheTerminalHandedOverThenTheScreenAgain) {
  AtCommandScreen at("ls -l\r");
  at.program.headless.console.writeCells(12, 1, "STALE", 7);
  at.leave();
  ASSERT_EQ(at.processes().commands.size(), 1u);
  EXPECT_EQ(at.processes().commands[0], commandScript("ls -l"));  // as typed, Caps Lock or not
  EXPECT_TRUE(at.program.context.keyboard().capsLock());           // on again for the program
  EXPECT_EQ(at.processes().shells, 0);
  EXPECT_EQ(at.program.headless.console.suspends(), 1);
  EXPECT_EQ(at.program.text(1, 7, 24), "  PERFORM DOS FUNCTION  ");
  // The cursor block is back in the field's first cell with filler behind it, so "ls -l" is not
  // offered again.
  EXPECT_EQ(at.program.text(5, 31, 2), block + "\x16");  // a fresh, empty field
}

TEST(CommandScreen, NoCommandOpensAShell) {
  // Each Enter on the empty field opens one shell and comes back to the screen, hence two shells
  // and two suspends.
  AtCommandScreen at("\r\r");
  // Hidden beforehand, so the cursor found visible below must have been switched on during the
  // run.
  at.program.headless.console.showCursor(false);
  at.leave();
  EXPECT_EQ(at.processes().shells, 2);
  EXPECT_TRUE(at.processes().commands.empty());
  EXPECT_EQ(at.program.headless.console.suspends(), 2);
  EXPECT_TRUE(at.program.headless.console.cursorVisible());
  EXPECT_EQ(at.program.text(1, 7, 24), "  PERFORM DOS FUNCTION  ");
}

TEST(CommandScreen, TheCommandFieldIsAFreshTextField) {
  AtCommandScreen at("ab\"c\r");
  // Both settings belong to the interrupted field. The double quote must still reach the command
  // unchanged, which shows that the command field does not inherit them.
  at.program.context.field.quoteToApostrophe = 1;
  at.program.context.field.trailClear = 9;
  at.leave();
  ASSERT_EQ(at.processes().commands.size(), 1u);
  EXPECT_EQ(at.processes().commands[0], commandScript("ab\"c"));
}

// The script as /bin/sh runs it, without a terminal: the command's output, then the prompt.
std::string runScript(const std::string& command) {
  testing::TempDirectory directory;
  directory.write("script.sh", commandScript(command));
  // Input from /dev/null makes a read in the script meet end of file instead of waiting for a key.
  // Errors are joined to the output because popen captures standard output only.
  std::string line = "/bin/sh " + directory.file("script.sh") + " </dev/null 2>&1";
  std::string output;
  if (FILE* pipe = popen(line.c_str(), "r")) {
    char buffer[256];
    while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
    pclose(pipe);
  }
  return output;
}

TEST(CommandScript, RunsTheCommandAsTypedThenShowsThePrompt) {
  struct Case {
    std::string command;
    std::string output;  // what the command itself prints
  };
  // The cases cover both kinds of quotes, a quoted blank that must stay inside one argument, two
  // commands on a line, and an exit that must end the command but not the script before its
  // prompt.
  for (const Case& c : {Case{"echo \"it's here\"", "it's here\n"},
                        Case{"printf '%s|' a \"b c\"", "a|b c|"},
                        Case{"echo one; echo two", "one\ntwo\n"},
                        Case{"exit 3", ""}}) {
    std::string output = runScript(c.command);
    std::string prompt = "Press [ENTER] to return to QDN Plus...";
    std::size_t at = output.find(prompt);
    ASSERT_NE(at, std::string::npos) << c.command << "\n" << output;
    EXPECT_EQ(output.substr(0, c.output.size()), c.output) << c.command;
    // Here the block is sought as UTF-8, the form the script prints, and only from the prompt
    // onwards.
    EXPECT_NE(output.find("\xe2\x96\x88", at), std::string::npos) << "the block after the prompt";
  }
}

// A shell that met the open quote while parsing the script itself would stop before the prompt, so
// the error has to stay within the command.
TEST(CommandScript, ACommandTheShellCannotParseStillEndsAtThePrompt) {
  std::string output = runScript("echo \"unterminated");
  EXPECT_NE(output.find("Press [ENTER] to return to QDN Plus..."), std::string::npos) << output;
  EXPECT_EQ(output.find("unterminated\n"), std::string::npos);
}

}  // namespace
}  // namespace qdn
