/*
 * Follows a program from its start through its exit to the start of the next one. startProgram
 * fills the context and deals with leftover journals; leaveToMenu then picks the successor and
 * throws StartNextProgram, and runProgram turns that into a process start or, on failure, into the
 * error screen and a new pass through the main menu. The tests work on a HeadlessProgram, whose
 * keyboard, console and process starter can be scripted and inspected. Main menus are mostly
 * lambdas counting their entries: the first entry leaves or fails, and a second one shows that the
 * loop came back.
 */
#include "frame/program_start.hpp"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "frame/control_flow.hpp"
#include "frame/error.hpp"
#include "frame/hand_over_file.hpp"
#include "frame/program_runner.hpp"
#include "frame/shared_records.hpp"
#include "frame/update_journal.hpp"
#include "platform/directory.hpp"
#include "platform/durable_files.hpp"
#include "support/headless_program.hpp"
#include "support/worker_processes.hpp"

namespace qdn {
namespace {

using testing::HeadlessProgram;

TEST(StartProgram, NameTodayAndKeysFileByProgram) {
  for (ProgramId id :
       {ProgramId::cuslabel, ProgramId::invregst, ProgramId::franlog, ProgramId::merch}) {
    HeadlessProgram program(id);
    startProgram(program.context);
    EXPECT_EQ(program.context.programName, traitsOf(id).programName);
    // MERCH is the one program of these four that starts without today's date: its text stays
    // empty and its day number 0.
    bool today = id != ProgramId::merch;
    EXPECT_EQ(program.context.todayText, today ? "06-15-1990" : "");
    EXPECT_EQ(program.context.todayNumber,
              today ? dayNumberOf(program.context.state, "06-15-1990") : 0);
    bool keys = id != ProgramId::invregst && id != ProgramId::franlog;
    EXPECT_EQ(program.context.keys.isOpen(), keys);
    // The disk is checked as well as the handle, so a program that does not open KEYS.FIL must not
    // leave one behind either.
    EXPECT_EQ(platform::fileExists(program.data.file("KEYS.FIL")), keys);
  }
}

// A station killed between the two writes of an update of two records leaves its journal in
// the data directory: the programs that write the shared files roll it back as they start, the
// others leave the files alone.
TEST(StartProgram, TheProgramsThatWriteTheSharedFilesRollBackAnInterruptedUpdate) {
  for (ProgramId id : {ProgramId::cuslabel, ProgramId::cusstats, ProgramId::invregst,
                       ProgramId::franlog, ProgramId::merch, ProgramId::misclist}) {
    HeadlessProgram program(id);
    SCOPED_TRACE(std::string(traitsOf(id).programName));
    program.data.write("PAIR.FIL",
                       "1111"
                       "2222");
    testing::WorkerProcesses workers;
    // The station has to be a process of its own, because the SIGKILL below would otherwise end
    // the test run itself.
    pid_t station = workers.start([&] {
      int writes = 0;
      journal_testing::observeSteps([&](std::string_view step) {
        // The observer hears of a step before it takes effect, so dying at the second "write"
        // leaves record 1 changed and record 2 old. SIGKILL cannot be caught: no destructor or
        // cleanup runs that could remove the journal.
        if (step == "write" && ++writes == 2) ::raise(SIGKILL);
      });
      platform::RecordFile file;
      file.open(program.data.file("PAIR.FIL"), 4, platform::Sharing::denyNone);
      // With records of 4 bytes, record 1 is bytes 0 to 3 and record 2 bytes 4 to 7. The pieces
      // follow the order of the second list, so "AAAA" goes to record 1 and "BBBB" to record 2.
      updateSharedRecordSet({{file, 1, 1}}, {{file, 1, 1}, {file, 2, 1}},
                            [](std::vector<std::string>& pieces) {
                              pieces = {"AAAA", "BBBB"};
                            });
      return 0;
    });
    // Death by a signal is reported as 128 plus its number, here 128 + 9 = 137. A station that got
    // through the update would return 0 and stop the test here, since there would be nothing to
    // roll back.
    ASSERT_EQ(workers.wait(station), 128 + SIGKILL);
    ASSERT_EQ(program.data.read("PAIR.FIL"),
              "AAAA"
              "2222");
    startProgram(program.context);
    const bool rollsBack =
        id == ProgramId::invregst || id == ProgramId::franlog || id == ProgramId::merch;
    EXPECT_EQ(program.data.read("PAIR.FIL"), rollsBack ? "1111"
                                                         "2222"
                                                       : "AAAA"
                                                         "2222");
    // The journal goes away with the rollback. A program that does not roll back must leave it in
    // place, or the half-made update could no longer be undone.
    EXPECT_EQ(platform::namesInFolder(program.data.file("JOURNAL")).empty(), rollsBack);
  }
}

TEST(ExecutablePath, DosNamesMapToTheExecutablesInTheDirectory) {
  // The directory is put in front as it stands, so it has to bring its own closing slash; an empty
  // one gives a bare relative name. The DOS name is lowered in case and loses its .EXE, in
  // capitals or small letters, if it has one.
  EXPECT_EQ(executablePath("/opt/qdn/", "MENU.EXE"), "/opt/qdn/menu");
  EXPECT_EQ(executablePath("", "MENU.EXE"), "menu");
  EXPECT_EQ(executablePath("bin/", "franprnt.exe"), "bin/franprnt");
  EXPECT_EQ(executablePath("bin/", "LOOK"), "bin/look");
}

// Runs leaveToMenu and returns what it asked to start.
StartNextProgram leave(HeadlessProgram& program) {
  // Catching the exception here, without runProgram around it, means no process is started and the
  // tests can look at the screen and state just as the exit left them.
  try {
    leaveToMenu(program.context);
  } catch (const StartNextProgram& next) {
    return next;
  }
  // ADD_FAILURE lets the function go on to its return; gtest's FAIL returns without a value and
  // would not compile in a function that has a result.
  ADD_FAILURE() << "leaveToMenu returned";
  return {};
}

TEST(LeaveToMenu, TheExitTable) {
  struct Case {
    ProgramId id;
    const char* slot8Before;
    const char* title;
    const char* token;
    const char* program;
  };
  // MERCH has two rows because its way out depends on the token it was entered with. Exactly
  // "F-RENT" leads back to RENT.EXE with the token emptied; "F-REN", one letter short, leads to
  // MENU.EXE with "10", so a match on part of the token would be caught.
  const Case cases[] = {
      {ProgramId::cuslabel, "", "PROCEEDING TO REPORTS MENU", "CUSLABEL", "MENU.EXE"},
      {ProgramId::cusstats, "", "PROCEEDING TO REPORTS MENU", "MTOKF", "MENU.EXE"},
      {ProgramId::invregst, "", "RETURNING TO REPORTS MENU", "INVREGST", "MENU.EXE"},
      {ProgramId::franlog, "", "RETURNING TO REPORTS MENU", "MTOKA", "MENU.EXE"},
      {ProgramId::merch, "F-RENT", "PROCEEDING TO RENTALS & SALES MENU", "", "RENT.EXE"},
      {ProgramId::merch, "F-REN", "PROCEEDING TO INVENTORY MAINTENANCE MENU", "10", "MENU.EXE"},
      {ProgramId::misclist, "", "PROCEEDING TO REPORTS MENU", "MTOKE", "MENU.EXE"},
      {ProgramId::plyrlist, "", "PROCEEDING TO REPORTS MENU", "MTOKE", "MENU.EXE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(traitsOf(c.id).programName) + " " + c.slot8Before);
    HeadlessProgram program(c.id);
    auto& state = program.context.state;
    state.menuReturnToken() = c.slot8Before;
    state.handOverText[42] = "KEEP?";
    state.rentalsDirectory() = "/rent/";
    StartNextProgram next = leave(program);
    std::string title = std::string("  ") + c.title + "  ";
    EXPECT_EQ(program.text(1, 7, static_cast<int>(title.size())), title);
    EXPECT_EQ(program.text(1, 1, 1), "\xaf");
    EXPECT_EQ(state.menuReturnToken(), c.token);
    EXPECT_EQ(next.name, c.program);
    EXPECT_EQ(next.directory,
              std::string(c.program) == "RENT.EXE" ? "/rent/" : state.programDirectory);
    // FRANLOG empties this slot on its way out; the other programs must pass it on untouched.
    EXPECT_EQ(state.handOverText[42], c.id == ProgramId::franlog ? "" : "KEEP?");
    bool notice = c.id == ProgramId::cuslabel;
    // Comparing with the bool checks both sides: the notice appears for CUSLABEL and is absent for
    // the others.
    EXPECT_EQ(program.text(21, 22, 33) == "DO NOT INTERFERE WITH DISK DRIVES", notice);
  }
}

// A main menu that leaves at once.
void leaveAtOnce(ProgramContext& context) { leaveToMenu(context); }

TEST(RunProgram, LeavingStartsTheMenuWithTheStateHandedOn) {
  HeadlessProgram program;
  auto& state = program.context.state;
  state.handOverText[99] = "carried";
  std::string menu = state.programDirectory + "menu";
  // The process starter finds just the paths listed here, so the entry must be the mapped
  // lower-case name, not MENU.EXE.
  program.headless.processes.installed.push_back(menu);
  // A start that succeeds does not come back to the loop: the headless platform shows this by
  // throwing ProgramEnded.
  EXPECT_THROW(runProgram(program.context, leaveAtOnce), platform::ProgramEnded);
  ASSERT_EQ(program.headless.processes.starts.size(), 1u);
  const auto& start = program.headless.processes.starts[0];
  EXPECT_EQ(start.path, menu);
  EXPECT_EQ(start.displayName, state.programDirectory + "MENU.EXE");
  HandOverState handed = readHandOverFile(start.handOverPath);
  EXPECT_EQ(handed.menuReturnToken(), "CUSLABEL");
  EXPECT_EQ(handed.handOverText[99], "carried");
  // The live state already carries the new token, because a successful exit is not undone; the
  // file must therefore equal it in full.
  EXPECT_EQ(handed, state);
}

TEST(RunProgram, AMissingMenuShowsFileNotFoundAndResumesAtTheMainMenu) {
  HeadlessProgram program;
  // With no directory the message names the bare program, which gives the 27 columns read below:
  // 18 for " FILE NOT FOUND - ", 8 for the name and 1 closing blank.
  program.context.state.programDirectory = "";
  program.keys().press(platform::Key::typed(13));
  int menus = 0;
  auto mainMenu = [&](ProgramContext& context) {
    if (++menus == 1) leaveToMenu(context);
    // Reached on the second entry only, since leaveToMenu throws on the first. The 7 comes back as
    // runProgram's result and cannot be mistaken for 0 or for the 1 of a failing error screen.
    throw EndProgram{7};
  };
  EXPECT_EQ(runProgram(program.context, mainMenu), 7);
  EXPECT_EQ(menus, 2);
  EXPECT_EQ(program.text(1, 7, 18), "  ERROR DETECTED  ");
  EXPECT_EQ(program.text(3, 36, 27), " FILE NOT FOUND - MENU.EXE ");
  EXPECT_TRUE(program.headless.processes.starts.empty());
}

// The exit starts a program that is missing; after Enter on the error screen the main menu
// finds everything as it was before the exit, in the program and in the hand-over file, and
// KEYS.FIL open again where the program opens it. Leaving once more, with the missing program
// now there, takes the way of the exit table: MERCH entered from the rentals menu still goes
// back to it.
TEST(RunProgram, AFailedStartLeavesTheStateAsItWasBeforeTheExit) {
  struct Case {
    ProgramId id;
    const char* slot8Before;
    const char* missing;  // the program the exit starts
    const char* token;    // slot 8 handed to it
  };
  // "F-RENTX" is one letter too long for the rentals way and must go to MENU.EXE, the counterpart
  // of "F-REN" in the exit table test.
  const Case cases[] = {
      {ProgramId::cuslabel, "F-RENT", "MENU.EXE", "CUSLABEL"},
      {ProgramId::cusstats, "", "MENU.EXE", "MTOKF"},
      {ProgramId::invregst, "MTOKF", "MENU.EXE", "INVREGST"},
      {ProgramId::franlog, "INVREGST", "MENU.EXE", "MTOKA"},
      {ProgramId::merch, "F-RENT", "RENT.EXE", ""},
      {ProgramId::merch, "F-RENTX", "MENU.EXE", "10"},
      {ProgramId::misclist, "10", "MENU.EXE", "MTOKE"},
      {ProgramId::plyrlist, "MTOKE", "MENU.EXE", "MTOKE"},
  };
  for (const Case& c : cases) {
    const ProgramTraits& traits = traitsOf(c.id);
    SCOPED_TRACE(std::string(traits.programName) + " with slot 8 \"" + c.slot8Before + "\"");
    HeadlessProgram program(c.id);
    ProgramContext& context = program.context;
    HandOverState& state = context.state;
    state.menuReturnToken() = c.slot8Before;
    state.handOverText[42] = "KEEP?";
    state.programDirectory = "/qdn/";
    state.rentalsDirectory() = "/rent/";
    std::string menu = "/qdn/menu";
    std::string rent = "/rent/rent";
    bool rentMissing = std::string(c.missing) == "RENT.EXE";
    auto& installed = program.headless.processes.installed;
    // The program the exit does not want is the one installed, so falling back to it would show up
    // as a start instead of the error screen.
    installed.push_back(rentMissing ? menu : rent);
    program.keys().press(platform::Key::typed(platform::keys::enter));

    std::string message =
        std::string(" FILE NOT FOUND - ") + (rentMissing ? "/rent/" : "/qdn/") + c.missing + " ";
    HandOverState before;
    bool keysOpenBefore = false;
    int menus = 0;
    auto mainMenu = [&](ProgramContext& running) {
      if (++menus == 1) {
        // The copy is taken inside the menu, just before leaving: leaveToMenu changes the token
        // and, for some programs, slot 42, and those changes are what a failed start has to undo.
        before = running.state;
        keysOpenBefore = running.keys.isOpen();
        leaveToMenu(running);
      }
      EXPECT_EQ(program.text(3, 36, static_cast<int>(message.size())), message);
      EXPECT_EQ(running.state.menuReturnToken(), c.slot8Before);
      EXPECT_EQ(running.state.handOverText[42], "KEEP?");
      EXPECT_TRUE(running.state == before);
      EXPECT_TRUE(readHandOverFile(running.handOverPath) == before);
      EXPECT_EQ(running.keys.isOpen(), keysOpenBefore);
      EXPECT_EQ(running.keys.isOpen(), traits.opensKeysFile);
      // From here on the wanted program exists, so the second exit succeeds and ends the run with
      // ProgramEnded.
      installed.push_back(rentMissing ? rent : menu);
      leaveToMenu(running);
    };
    EXPECT_THROW(runProgram(context, mainMenu), platform::ProgramEnded);
    EXPECT_EQ(menus, 2);
    ASSERT_EQ(program.headless.processes.starts.size(), 1u);
    const auto& start = program.headless.processes.starts[0];
    EXPECT_EQ(start.path, rentMissing ? rent : menu);
    HandOverState handed = readHandOverFile(start.handOverPath);
    EXPECT_EQ(handed.menuReturnToken(), c.token);
    EXPECT_EQ(handed.handOverText[42], traits.clearsSlot42 ? "" : "KEEP?");
    // The token and slot 42 are the two fields an exit may change. They were checked above, so
    // they are set back here and everything else can be compared in one go.
    handed.menuReturnToken() = before.menuReturnToken();
    handed.handOverText[42] = before.handOverText[42];
    EXPECT_TRUE(handed == before);
  }
}

TEST(RunProgram, AnErrorInTheMainMenuShowsTheErrorScreenThenRestarts) {
  HeadlessProgram program;
  program.context.state.soundSetting = "OFF";
  // Escape leaves the error screen just as Enter does in the other tests.
  program.keys().press(platform::Key::typed(platform::keys::escape));
  int menus = 0;
  auto mainMenu = [&](ProgramContext&) {
    if (++menus == 1) throw platform::PlatformError(platform::Failure::diskFull, "A.FIL");
    throw EndProgram{0};
  };
  EXPECT_EQ(runProgram(program.context, mainMenu), 0);
  EXPECT_EQ(menus, 2);
  EXPECT_NE(program.headless.console.rowText(3).find("61/0/0"), std::string::npos);
  EXPECT_NE(program.headless.console.rowText(3).find(" DISK FULL - A.FIL "), std::string::npos);
}

// Makes the error screen itself fail, as it plays a tune when it opens.
struct FailingSound : platform::Sound {
  void play(std::string_view) override {
    throw platform::PlatformError(platform::Failure::deviceFault, "", "SPEAKER");
  }
};

TEST(RunProgram, AnErrorWhileTheErrorScreenIsShownEndsTheProgramInsteadOfLooping) {
  HeadlessProgram program;
  FailingSound sound;
  auto& h = program.headless;
  // Everything but the sound comes from the headless program, so the failing speaker is the one
  // difference from an ordinary run.
  platform::Platform failing{h.console, h.keyboard, h.clock, h.printer, h.processes, sound};
  ProgramContext context(failing, program.context.state, traitsOf(ProgramId::cuslabel));
  int menus = 0;
  auto mainMenu = [&](ProgramContext&) {
    ++menus;
    throw ProgramError(errors::overflow);
  };
  // The second failure ends the run with 1. The menu is not entered again, as it would fail once
  // more and the loop would never end.
  EXPECT_EQ(runProgram(context, mainMenu), 1);
  EXPECT_EQ(menus, 1);
}

// A menu that others may write is not started: the error screen says why and names it, and
// the program resumes with the state it had before the exit.
TEST(RunProgram, AnUntrustedProgramIsRefusedWithItsReason) {
  HeadlessProgram program;
  program.keys().press(platform::Key::typed(13));
  std::string menu = program.context.state.programDirectory + "menu";
  program.headless.processes.untrusted.push_back(menu);
  HandOverState before = program.context.state;
  int menus = 0;
  std::string row3;
  auto mainMenu = [&](ProgramContext& context) {
    if (++menus == 1) leaveToMenu(context);
    // Row 3 is read on the second entry, while the error screen's text still stands there.
    row3 = program.headless.console.rowText(3);
    throw EndProgram{0};
  };
  EXPECT_EQ(runProgram(program.context, mainMenu), 0);
  // Just the first slash of the path is matched, so the check does not depend on which directory
  // the program is in.
  EXPECT_NE(row3.find(" PATH/FILE ACCESS ERROR - /"), std::string::npos) << row3;
  EXPECT_TRUE(program.headless.processes.starts.empty());
  EXPECT_EQ(program.context.state, before);
}

}  // namespace
}  // namespace qdn
