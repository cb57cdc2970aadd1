// The menu and the stand-ins on the headless platform: a data directory that is also the
// program directory, the store's configuration files, and a run that reports how the scenario
// ended ("status 0", "started /tmp/.../CUSLABEL.EXE", or "waiting" for more keys).
#pragma once

#include <functional>
#include <string>

#include "frame/hand_over_file.hpp"
#include "frame/program_runner.hpp"
#include "support/headless_program.hpp"
#include "tools/menu/menu_screen.hpp"

namespace qdn::testing {

// n items, one a line.
inline std::string configurationItems(int n, const std::string& item) {
  std::string content;
  for (int k = 0; k < n; ++k) content += item + "\r\n";
  return content;
}

// The four line files with the number of items each must have, for the store "VIDEO CITY".
inline void writeConfiguration(const TempDirectory& data) {
  data.write("COMPANY.DTA",
             "\"VIDEO CITY\"\r\n" + configurationItems(124, "\"C\"") + configurationItems(20, "0"));
  data.write("DAILY.DTA", configurationItems(25, "\"D\""));
  data.write("PRICES.DTA", configurationItems(1688, "0"));
  data.write("OPTIONS.DTA", configurationItems(208, "\"O\""));
}

struct MenuScenario {
  explicit MenuScenario(const ProgramTraits& traits = menuTraits) {
    program.context.traits = traits;
    state().soundSetting = "OFF";
    writeConfiguration(program.data);
  }

  HandOverState& state() { return program.context.state; }
  std::string prefix() const { return program.data.prefix(); }
  std::string text(int row, int column, int length) const {
    return program.text(row, column, length);
  }
  // n characters from (row, column) on, read on into the rows below as a long text wraps.
  std::string flowing(int row, int column, int length) const {
    std::string text;
    for (int r = row; r <= 25; ++r)
      text += program.text(r, r == row ? column : 1, 81 - (r == row ? column : 1));
    return text.substr(0, static_cast<std::size_t>(length));
  }
  platform::ScriptedKeyboard& keys() { return program.keys(); }
  // An executable of the program directory (its name as executablePath makes it: "cuslabel").
  void install(const std::string& path) { program.headless.processes.installed.push_back(path); }
  const std::vector<platform::RecordedProcesses::Start>& starts() const {
    return program.headless.processes.starts;
  }
  // The state the last started program finds.
  HandOverState handedOn() const { return readHandOverFile(starts().back().handOverPath); }

  // Runs main until the scenario ends.
  std::string runWith(const std::function<int(ProgramContext&)>& main) {
    try {
      return "status " + std::to_string(main(program.context));
    } catch (const platform::ScriptEnded&) {
      return "waiting";
    } catch (const platform::ProgramEnded& ended) {
      return ended.why;
    }
  }
  std::string runMenu(MenuStart start = MenuStart::first) {
    return runWith([start](ProgramContext& context) { return qdn::runMenu(context, start); });
  }

  HeadlessProgram program;
};

}  // namespace qdn::testing
