// A program of the suite as its main runs it: runProgram around the program's main menu, on the
// headless platform, with the menu installed in the program directory as it always is beside a
// program. A run goes on until the key script is used up, the program starts another or it
// ends; then the screen, beeps, tunes, printout and files are there to read, and so are the
// program started and the state it handed on.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "frame/hand_over_file.hpp"
#include "frame/program_runner.hpp"
#include "frame/program_start.hpp"
#include "support/headless_program.hpp"
#include "support/screen_image.hpp"

namespace qdn::testing {

// Where a cursor or a field stands, as the tests compare it.
inline std::string at(int row, int column) {
  return "row " + std::to_string(row) + " column " + std::to_string(column);
}

class ProgramScenario : public HeadlessProgram {
 public:
  explicit ProgramScenario(ProgramId id = ProgramId::cuslabel) : HeadlessProgram(id) {
    install("MENU.EXE");
  }

  // An executable of the suite in the program directory, by its DOS name ("MENU.EXE").
  void install(const std::string& dosName) {
    headless.processes.installed.push_back(executablePath(context.state.programDirectory, dosName));
  }

  // Runs the program from its main menu. How the run ended: "waiting" (the script is used up
  // while the program waits for more), "started MENU.EXE" (another program replaces it, by the
  // name it was started with) or "ended 0" (the program ended with that status).
  std::string run(const MainMenu& mainMenu) {
    try {
      return "ended " + std::to_string(runProgram(context, mainMenu));
    } catch (const platform::ScriptEnded&) {
      return "waiting";
    } catch (const platform::ProgramEnded& ended) {
      const auto& processes = headless.processes;
      if (processes.exitStatus >= 0) return "ended " + std::to_string(processes.exitStatus);
      if (processes.starts.empty()) return ended.why;
      return "started " + std::filesystem::path(processes.starts.back().displayName)
                              .filename()
                              .string();
    }
  }

  // Row r, 80 characters of CP437.
  std::string row(int r) const { return headless.console.rowText(r); }
  // Where the cursor block of the field being entered stands in the work area, "none" when no
  // field is entered.
  std::string cursor() const {
    for (int r = 2; r <= 21; ++r) {
      std::size_t column = row(r).find('\xdb');
      if (column != std::string::npos) return at(r, static_cast<int>(column) + 1);
    }
    return "none";
  }
  // The screen as a golden .screen file holds it.
  std::string screen() const { return screenImage(*this); }
  // The tunes played, in order.
  const std::vector<std::string>& tunes() const { return headless.sound.played; }
  // The bytes of a file of the data directory.
  std::string file(const std::string& name) const { return data.read(name); }

  // The programs started in place of this one, and the state the last one finds.
  const std::vector<platform::RecordedProcesses::Start>& starts() const {
    return headless.processes.starts;
  }
  HandOverState handedOn() const { return readHandOverFile(starts().back().handOverPath); }
};

}  // namespace qdn::testing
