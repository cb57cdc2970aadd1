// The station's settings file: one "name = value" a line, blank lines and "#" comment lines
// skipped. Each name has one entry in the table below that checks its value and stores it.
// Paths are taken from the settings file's own directory, so a file and the store beside it
// can move together.
#include "frame/settings.hpp"

#include "frame/password_hash.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string_view>

#include "frame/configuration.hpp"
#include "frame/password_levels.hpp"
#include "platform/descriptor.hpp"
#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"

namespace qdn {

namespace {

namespace fs = std::filesystem;

std::string trimmed(std::string_view text) {
  std::size_t first = text.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  std::size_t last = text.find_last_not_of(" \t\r");
  return std::string(text.substr(first, last - first + 1));
}

// The value of one line, with what is needed to check it and to name it in a message.
struct Value {
  std::string text;
  fs::path base;      // the settings file's own directory
  std::string where;  // "FILE:LINE"

  [[noreturn]] void fail(const std::string& problem) const {
    throw std::invalid_argument(where + ": " + problem);
  }
  std::string path(const std::string& relative) const {
    fs::path given(relative);
    return given.is_absolute() ? relative : (base / given).lexically_normal().string();
  }
  // A prefix placed directly before file names: "" (the current directory) or ending in "/".
  std::string directory() const {
    if (text.empty()) return {};
    std::string prefix = path(text);
    if (prefix.back() != '/') prefix += '/';
    return prefix;
  }
  std::string choice(std::string_view first, std::string_view second) const {
    if (text != first && text != second)
      fail("the value must be " + std::string(first) + " or " + std::string(second) +
           ", not \"" + text + "\"");
    return text;
  }
  float count() const {
    float number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !std::isfinite(number) || number < 0)
      fail("the value must be a number of 0 or more, not \"" + text + "\"");
    return number;
  }
  std::string stationNumber() const {
    bool digits = !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
    if (!digits || text.find_first_not_of('0') == std::string::npos)
      fail("the station must be a whole number of 1 or more, not \"" + text + "\"");
    return text;
  }
  std::string printer() const;
  int keep() const {
    int number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() || number < 1)
      fail("the value must be a whole number of 1 or more, not \"" + text + "\"");
    return number;
  }
  // A length in inches from low to high, for calibrating the preview against real paper.
  double inches(double low, double high, std::string_view range) const {
    double number = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc{} || end != text.data() + text.size() ||
        !(number >= low && number <= high))
      fail("the value must be inches from " + std::string(range) + ", not \"" + text + "\"");
    return number;
  }
};

// "file:PATH", "device:PATH", "command:COMMAND" or "preview:DIRECTORY"; a relative file or
// directory is the settings file's neighbour like every other path.
std::string Value::printer() const {
  for (std::string_view kind : {"file:", "device:", "command:", "preview:"}) {
    if (!text.starts_with(kind)) continue;
    std::string rest = trimmed(std::string_view(text).substr(kind.size()));
    if (rest.empty()) break;
    return std::string(kind) + (kind == "command:" || kind == "device:" ? rest : path(rest));
  }
  fail("the printer must be file:PATH, device:PATH, command:COMMAND or preview:DIRECTORY, not \"" +
       text + "\"");
}

struct Option {
  std::string_view name;
  void (*store)(Settings&, const Value&);
};

// Drive letter A + k; a directory that is not there is no error here, only a letter under
// which no file is found.
template <std::size_t k>
void storeDrive(Settings& settings, const Value& value) {
  settings.driveDirectories[k] = value.directory();
}

constexpr std::array<Option, 24> options{{
    {"data_directory", [](Settings& s, const Value& v) { s.dataDirectory = v.directory(); }},
    {"program_directory", [](Settings& s, const Value& v) { s.programDirectory = v.directory(); }},
    {"sort_directory", [](Settings& s, const Value& v) { s.sortDirectory = v.directory(); }},
    {"rentals_directory", [](Settings& s, const Value& v) { s.rentalsDirectory = v.directory(); }},
    {"station", [](Settings& s, const Value& v) { s.stationNumber = v.stationNumber(); }},
    {"network",
     [](Settings& s, const Value& v) {
       s.networkMode = v.choice("NETBIOS", "off") == "NETBIOS" ? "NETBIOS" : "";
     }},
    {"display",
     [](Settings& s, const Value& v) {
       s.displayType = v.choice("colour", "monochrome") == "colour" ? colourDisplay
                                                                     : monochromeDisplay;
     }},
    {"sound", [](Settings& s,
                 const Value& v) { s.soundSetting = v.choice("on", "off") == "off" ? "OFF" : ""; }},
    {"printer", [](Settings& s, const Value& v) { s.printerDestination = v.printer(); }},
    {"printer_codes",
     [](Settings& s, const Value& v) { s.printerCodes = v.choice("standard", "second"); }},
    {"master_password_hash",
     [](Settings& s, const Value& v) {
       // A mistyped hash would turn the master password off without a word.
       if (!parsePasswordHash(v.text))
         v.fail("the value must be a hash made by menu --hash-password");
       s.masterPassword = v.text;
     }},
    {"password_levels",
     [](Settings& s, const Value& v) {
       try {
         s.passwordLevel = passwordLevelsFrom(v.text);
       } catch (const std::invalid_argument& error) {
         v.fail(error.what());
       }
     }},
    {"message_pause", [](Settings& s, const Value& v) { s.messagePause = v.count(); }},
    {"keyboard_idle_limit", [](Settings& s, const Value& v) { s.keyboardIdleLimit = v.count(); }},
    {"preview_left_margin",
     [](Settings& s, const Value& v) { s.previewLeftMargin = v.inches(0, 2, "0 to 2"); }},
    {"preview_top_of_form",
     [](Settings& s, const Value& v) { s.previewTopOfForm = v.inches(0, 1, "0 to 1"); }},
    {"export_directory", [](Settings& s, const Value& v) { s.exportDirectory = v.directory(); }},
    {"report_shelf", [](Settings& s, const Value& v) { s.reportShelf = v.directory(); }},
    {"report_shelf_keep", [](Settings& s, const Value& v) { s.reportShelfKeep = v.keep(); }},
    {"drive_a", storeDrive<0>},
    {"drive_b", storeDrive<1>},
    {"drive_c", storeDrive<2>},
    {"drive_d", storeDrive<3>},
    {"drive_e", storeDrive<4>},
}};

void readLine(Settings& settings, const std::string& line, Value& value) {
  std::string content = trimmed(line);
  if (content.empty() || content.front() == '#') return;
  std::size_t equals = content.find('=');
  if (equals == std::string::npos) value.fail("expected a line \"name = value\"");
  std::string name = trimmed(std::string_view(content).substr(0, equals));
  value.text = trimmed(std::string_view(content).substr(equals + 1));
  for (const Option& option : options)
    if (option.name == name) return option.store(settings, value);
  value.fail("unknown setting \"" + name + "\"");
}

PrinterCodeSet printerCodeSet(const std::string& name) {
  if (name == "standard") return PrinterCodeSet::standard;
  if (name == "second") return PrinterCodeSet::second;
  throw std::invalid_argument("unknown printer code set \"" + name + "\"");
}

// The file decides which printer command runs and where programs come from, so it is read only
// when nobody but the user (or root) could have written it, and only when it is a regular file
// of a sensible size.
std::string settingsText(const std::string& path) {
  try {
    platform::Descriptor file(platform::openRegular(path, O_RDONLY));
    platform::checkTrusted(file.get(), path);
    return platform::readCapped(file.get(), path);
  } catch (const platform::PlatformError& error) {
    throw std::runtime_error("the settings file " + std::string(error.what()));
  }
}

}  // namespace

std::vector<std::string_view> settingNames() {
  std::vector<std::string_view> names;
  for (const Option& option : options) names.push_back(option.name);
  return names;
}

Settings readSettings(const std::string& path) {
  std::string text = settingsText(path);
  Settings settings;
  settings.sourcePath = fs::absolute(path).string();
  Value value{{}, fs::absolute(path).parent_path(), {}};
  std::size_t start = 0;
  for (int number = 1; start < text.size(); ++number) {
    std::size_t end = std::min(text.find('\n', start), text.size());
    value.where = path + ":" + std::to_string(number);
    readLine(settings, text.substr(start, end - start), value);
    start = end + 1;
  }
  return settings;
}

std::string developmentSettingsPath() {
  if (const char* path = std::getenv("QDN_SETTINGS"); path != nullptr && *path != '\0') return path;
  std::error_code ignored;
  if (fs::exists("qdn.conf", ignored)) return "qdn.conf";
  return "";
}

Settings developmentSettings() {
  std::string path = developmentSettingsPath();
  return path.empty() ? Settings{} : readSettings(path);
}

// displayType is set first: initHandOverState chooses the colour set by it.
HandOverState stationState(const Settings& settings) {
  HandOverState state;
  state.displayType = settings.displayType;
  initHandOverState(state, printerCodeSet(settings.printerCodes));
  state.dataDirectory = settings.dataDirectory;
  state.programDirectory = settings.programDirectory;
  state.sortDirectory = settings.sortDirectory;
  state.rentalsDirectory() = settings.rentalsDirectory.value_or(settings.programDirectory);
  state.stationNumber() = settings.stationNumber;
  state.networkMode() = settings.networkMode == "NETBIOS" ? "NETBIOS" : "";
  state.soundSetting = settings.soundSetting == "OFF" ? "OFF" : "";
  state.messagePause = settings.messagePause;
  state.keyboardIdleLimit = settings.keyboardIdleLimit;
  state.station.printerDestination = settings.printerDestination;
  state.station.masterPassword = settings.masterPassword;
  state.station.driveDirectories = settings.driveDirectories;
  state.station.previewLeftMargin = settings.previewLeftMargin;
  state.station.previewTopOfForm = settings.previewTopOfForm;
  state.station.exportDirectory =
      settings.exportDirectory.value_or(settings.dataDirectory + "EXPORT/");
  state.station.settingsFile = settings.sourcePath;
  state.station.reportShelf = settings.reportShelf;
  state.station.reportShelfKeep = static_cast<Number>(settings.reportShelfKeep);
  state.passwordLevel = settings.passwordLevel;
  return state;
}

HandOverState stateFromSettings(const Settings& settings) {
  HandOverState state = stationState(settings);
  loadConfiguration(state);
  return state;
}

}  // namespace qdn
