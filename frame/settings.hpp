// The settings of a station: where the data and programs are, the network mode, the display,
// the printer. The menu reads them from a settings file (lines "name = value", "#" comments);
// a program started without hand-over state reads the same file (development mode).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/hand_over_state.hpp"
#include "platform/directory.hpp"

namespace qdn {

struct Settings {
  std::string dataDirectory;      // prefix before data file names ("" = current directory)
  // Prefix before program names: by default the directory of the running program, where the
  // suite's programs are built, never the current directory, where anyone may have put a menu.
  std::string programDirectory = platform::executableDirectory();
  std::string sortDirectory;      // prefix before SORT.HLD
  std::optional<std::string> rentalsDirectory;  // prefix before RENT.EXE; else the programs'
  std::string stationNumber = "1";
  std::string networkMode;        // "NETBIOS" for network mode
  std::string displayType = colourDisplay;
  std::string soundSetting;       // "OFF" silences the error tune
  std::string printerDestination = "file:PRINTER.OUT";
  std::string printerCodes = "standard";  // or "second"
  std::string masterPassword;
  std::array<Text, 61> passwordLevel{};  // password level of protected function k (1..60)
  float messagePause = 2000;
  float keyboardIdleLimit = 100;
  // Directories standing for the drive letters A to E; "" is a letter with none behind it.
  std::array<std::string, 5> driveDirectories{};
  // Where the preview puts column 0 of the carriage and the top of form, in inches from the
  // paper's edges: set to match the station's real printer.
  double previewLeftMargin = 0.25;
  double previewTopOfForm = 0;
  std::optional<std::string> exportDirectory;  // the menu's exports; else dataDirectory + "EXPORT/"
  std::string sourcePath;  // the file read, absolute; "" for the defaults
  // Where every print job is also kept ("" for nowhere), and how many jobs are kept there.
  std::string reportShelf;
  int reportShelfKeep = 200;
};

// Reads a settings file; unknown names and malformed lines throw std::invalid_argument naming
// the file, the line and the problem; a file that cannot be read, is not a regular file, is
// past the size cap, or is owned or writable by another user than this one (or root), as is
// its directory, throws std::runtime_error naming the file and why.
// Relative paths are taken from the settings file's own directory.
Settings readSettings(const std::string& path);
// Every name a settings file may set, in the reader's order: the list the README's table and
// qdn.conf(5) document.
std::vector<std::string_view> settingNames();
// The settings file of development mode: $QDN_SETTINGS, else ./qdn.conf when it exists, else
// the defaults.
Settings developmentSettings();
// The file developmentSettings reads, "" for none.
std::string developmentSettingsPath();

// The state of the station alone: initHandOverState and the settings, without the store's
// configuration files (for tools that need no store).
HandOverState stationState(const Settings& settings);
// A state filled as the menu side does: initHandOverState, the settings, loadConfiguration.
// Throws ProgramError when the configuration cannot be loaded, std::invalid_argument for an
// unknown printer code set.
HandOverState stateFromSettings(const Settings& settings);

}  // namespace qdn
