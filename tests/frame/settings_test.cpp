/*
 * Writes small settings files into a temporary directory, reads them back with readSettings and
 * checks the fields one by one, down to the message for a bad line. Several tests then pass the
 * Settings on to stationState or stateFromSettings, to see that a value arrives in the
 * HandOverState the programs work from. stateFromSettings also reads configuration files from the
 * data directory, so its tests either make those files first or expect the error for a missing
 * one. The development mode test depends on the QDN_SETTINGS variable and the current directory,
 * which belong to the whole process, so it puts the directory back before it checks anything.
 */
#include <unistd.h>

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <optional>

#include "frame/error.hpp"
#include "frame/settings.hpp"
#include "support/scoped_variable.hpp"
#include "support/temp_directory.hpp"

namespace qdn {
namespace {

using testing::ScopedVariable;
using testing::TempDirectory;

// Counts from 1, so that an item's text tells its position and a reader that is off by one shows
// up: items(2, "C") gives "C1\r\nC2\r\n". An empty prefix leaves plain numbers.
std::string items(int n, const char* prefix) {
  std::string content;
  for (int k = 1; k <= n; ++k) content += prefix + std::to_string(k) + "\r\n";
  return content;
}

// The four configuration files, each item numbered.
void writeConfiguration(const TempDirectory& data) {
  // The 125 texts are followed by one line of comma-separated numbers. Its leading 7 is the only
  // one that is not zero, which lets a test recognise it as companyNumber[1][1].
  data.write("COMPANY.DTA", items(125, "C") + "7,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0\r\n");
  data.write("DAILY.DTA", items(25, "D"));
  // No prefix here, so the lines are the numbers 1 to 1688 and can be read as numeric values.
  data.write("PRICES.DTA", items(1688, ""));
  data.write("OPTIONS.DTA", items(208, "O"));
}

// Gives each test its own directory and one settings file in it, qdn.conf. The directory matters
// as much as the file, since relative paths in the settings are resolved against it.
class SettingsFile : public ::testing::Test {
 protected:
  // Each call replaces the previous content, so a test can go through many files in a loop, but a
  // path returned earlier then leads to the new content.
  std::string write(const std::string& content) {
    directory.write("qdn.conf", content);
    return directory.file("qdn.conf");
  }
  TempDirectory directory;
  // Initialised from directory, so it has to stay declared after it. It has no slash at its end,
  // which is why the expected values are built as base + "/store/".
  std::string base = directory.path().string();
};

// The input mixes CRLF and LF endings, spaces and no spaces around the equals sign, and comments
// with and without indentation. None of that may leak into a value.
TEST_F(SettingsFile, EveryNameWithCommentsBlankLinesAndCrLf) {
  Settings settings = readSettings(write(
      "# station settings\r\n"
      "\r\n"
      "data_directory = /srv/store\r\n"
      "program_directory=/opt/qdn/bin/\r\n"
      "  sort_directory   =   /var/tmp  \r\n"
      "rentals_directory = /opt/rent\r\n"
      "   # an indented comment\n"
      "station = 3\n"
      "network = NETBIOS\n"
      "display = monochrome\n"
      "sound = off\n"
      "printer = command:lp -d back-office -o raw\n"
      "printer_codes = second\n"
      "master_password_hash = pbkdf2-sha256:1000:0a0b:abababababababababababababababababababababababababababababababab\n"
      "password_levels = 8=3, 9=2,10=1\n"
      "message_pause = 500\n"
      "keyboard_idle_limit = 0\n"));
  // Written without a final slash, a directory gains one; the next one already has it and does not
  // get a second. File names can then be appended directly.
  EXPECT_EQ(settings.dataDirectory, "/srv/store/");
  EXPECT_EQ(settings.programDirectory, "/opt/qdn/bin/");
  EXPECT_EQ(settings.sortDirectory, "/var/tmp/");
  EXPECT_EQ(settings.rentalsDirectory, std::optional<std::string>("/opt/rent/"));
  EXPECT_EQ(settings.stationNumber, "3");
  EXPECT_EQ(settings.networkMode, "NETBIOS");
  EXPECT_EQ(settings.displayType, monochromeDisplay);
  // The file says "off" in lower case, but the setting is held as "OFF".
  EXPECT_EQ(settings.soundSetting, "OFF");
  // The command keeps its inner spaces and options, as everything after the prefix belongs to it.
  EXPECT_EQ(settings.printerDestination, "command:lp -d back-office -o raw");
  EXPECT_EQ(settings.printerCodes, "second");
  // Despite the field's name, this is the hash as written in the file, not a password.
  EXPECT_EQ(settings.masterPassword, "pbkdf2-sha256:1000:0a0b:abababababababababababababababababababababababababababababababab");
  // In "8=3" the left number is the index and the right one the level, kept as text. The space
  // after a comma is optional, and an index that is not listed, such as 7, stays empty.
  EXPECT_EQ(settings.passwordLevel[8], "3");
  EXPECT_EQ(settings.passwordLevel[9], "2");
  EXPECT_EQ(settings.passwordLevel[10], "1");
  EXPECT_EQ(settings.passwordLevel[7], "");
  EXPECT_EQ(settings.messagePause, 500);
  // Zero is a valid value here, not a sign that the setting is missing.
  EXPECT_EQ(settings.keyboardIdleLimit, 0);
}

// The file holds nothing but a comment, so every field checked must equal its default. The printer
// and the two times are compared with a fresh Settings, so changing those defaults does not break
// this test.
TEST_F(SettingsFile, AnEmptyFileGivesTheDefaults) {
  Settings settings = readSettings(write("# nothing set\n"));
  Settings defaults;
  EXPECT_EQ(settings.dataDirectory, "");
  EXPECT_EQ(settings.stationNumber, "1");
  EXPECT_EQ(settings.networkMode, "");
  EXPECT_EQ(settings.displayType, colourDisplay);
  EXPECT_EQ(settings.soundSetting, "");
  EXPECT_EQ(settings.printerDestination, defaults.printerDestination);
  EXPECT_EQ(settings.messagePause, defaults.messagePause);
  EXPECT_EQ(settings.keyboardIdleLimit, defaults.keyboardIdleLimit);
}

// A path is joined to the directory of the settings file, ".." is folded away, an absolute path is
// kept, and an empty one stays empty instead of becoming the base. For the printer only the part
// after "file:" or "preview:" is treated this way; a command is passed on as written, so
// "./print-it" remains relative.
TEST_F(SettingsFile, RelativePathsAreTakenFromTheSettingsFilesDirectory) {
  struct Case {
    const char* line;
    // Picks the field that the line sets. The lambdas capture nothing, which is what lets them
    // convert to a plain function pointer.
    std::string (*of)(const Settings&);
    std::string expected;
  } cases[] = {
      {"data_directory = store", [](const Settings& s) { return s.dataDirectory; },
       base + "/store/"},
      {"data_directory = store/", [](const Settings& s) { return s.dataDirectory; },
       base + "/store/"},
      {"data_directory = ../shared/store", [](const Settings& s) { return s.dataDirectory; },
       directory.path().parent_path().string() + "/shared/store/"},
      {"data_directory = .", [](const Settings& s) { return s.dataDirectory; }, base + "/"},
      {"data_directory =", [](const Settings& s) { return s.dataDirectory; }, ""},
      {"data_directory = /", [](const Settings& s) { return s.dataDirectory; }, "/"},
      {"program_directory = bin", [](const Settings& s) { return s.programDirectory; },
       base + "/bin/"},
      {"sort_directory = work", [](const Settings& s) { return s.sortDirectory; }, base + "/work/"},
      {"rentals_directory = ../rent", [](const Settings& s) { return *s.rentalsDirectory; },
       directory.path().parent_path().string() + "/rent/"},
      {"printer = file:out/PRINTER.OUT", [](const Settings& s) { return s.printerDestination; },
       "file:" + base + "/out/PRINTER.OUT"},
      {"printer = file:/dev/null", [](const Settings& s) { return s.printerDestination; },
       "file:/dev/null"},
      {"printer = device:/dev/usb/lp0", [](const Settings& s) { return s.printerDestination; },
       "device:/dev/usb/lp0"},
      {"printer = command:./print-it", [](const Settings& s) { return s.printerDestination; },
       "command:./print-it"},
      {"printer = preview:pdf", [](const Settings& s) { return s.printerDestination; },
       "preview:" + base + "/pdf"},
      {"export_directory = sheets", [](const Settings& s) { return *s.exportDirectory; },
       base + "/sheets/"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    EXPECT_EQ(c.of(readSettings(write(std::string(c.line) + "\n"))), c.expected);
  }
}

// A drive letter's directory is taken as every other path is; it need not exist yet (a
// drive mounted later), and a letter not named, or named with nothing, stands for none.
TEST_F(SettingsFile, DriveLettersStandForDirectories) {
  Settings settings = readSettings(write(
      "drive_a = /media/floppy\n"
      "drive_b = drives/b\n"
      "drive_c =\n"
      "drive_e = ../elsewhere/not-made-yet/\n"));
  // Letters a to e take places 0 to 4. Place 2 is empty because drive_c is named with nothing,
  // place 3 because drive_d is not named at all.
  std::array<std::string, 5> expected{"/media/floppy/", base + "/drives/b/", "", "",
                                      directory.path().parent_path().string() +
                                          "/elsewhere/not-made-yet/"};
  EXPECT_EQ(settings.driveDirectories, expected);
  // The second line clears what the first one set, so an empty value overrides and is not skipped.
  EXPECT_EQ(readSettings(write("drive_d = d\ndrive_d = \n")).driveDirectories[3], "")
      << "the last line naming a letter counts";
  EXPECT_EQ(stationState(settings).station.driveDirectories, expected);
  EXPECT_EQ(Settings{}.driveDirectories, (std::array<std::string, 5>{}));
}

// The menu's exports go to the data directory's EXPORT/ unless the station names another.
TEST_F(SettingsFile, ExportsGoToTheDataDirectorysExportFolderUnlessNamed) {
  Settings named = readSettings(write("data_directory = store\nexport_directory = /srv/x\n"));
  EXPECT_EQ(stationState(named).station.exportDirectory, "/srv/x/");
  Settings unnamed = readSettings(write("data_directory = store\n"));
  EXPECT_EQ(stationState(unnamed).station.exportDirectory, base + "/store/EXPORT/");
  // With no data directory the folder name stands alone, and so is relative to the current
  // directory.
  EXPECT_EQ(stationState(Settings{}).station.exportDirectory, "EXPORT/");
}

// The preview's calibration, in inches, travels with the station.
TEST_F(SettingsFile, PreviewCalibrationInInches) {
  Settings settings =
      readSettings(write("preview_left_margin = 0.3\npreview_top_of_form = 0.125\n"));
  // Exact comparison of doubles works because the file's text and the literal are the same
  // decimal, converted to the nearest double with no arithmetic in between.
  EXPECT_EQ(settings.previewLeftMargin, 0.3);
  EXPECT_EQ(settings.previewTopOfForm, 0.125);
  HandOverState state = stationState(settings);
  EXPECT_EQ(state.station.previewLeftMargin, 0.3);
  EXPECT_EQ(state.station.previewTopOfForm, 0.125);
  EXPECT_EQ(Settings{}.previewLeftMargin, 0.25);
  EXPECT_EQ(Settings{}.previewTopOfForm, 0);
}

// The report shelf is a directory beside the settings, like every path; its keep is a count.
TEST_F(SettingsFile, ReportShelfAndItsKeep) {
  Settings settings = readSettings(write("report_shelf = reports\nreport_shelf_keep = 7\n"));
  EXPECT_EQ(settings.reportShelf, base + "/reports/");
  EXPECT_EQ(settings.reportShelfKeep, 7);
  HandOverState state = stationState(settings);
  EXPECT_EQ(state.station.reportShelf, base + "/reports/");
  EXPECT_EQ(state.station.reportShelfKeep, 7);
  EXPECT_EQ(Settings{}.reportShelf, "");
  EXPECT_EQ(Settings{}.reportShelfKeep, 200);
  // The default keep has to reach the station too, not only a value that was set.
  EXPECT_EQ(stationState(Settings{}).station.reportShelfKeep, 200);
}

// Each line breaks one rule, several just outside a limit: station 0, password index 61, a margin
// of 2.5 inches. Case counts as well: "netbios" and "drive_A" are refused although NETBIOS and
// drive_a are accepted.
TEST_F(SettingsFile, AWrongLineNamesTheFileTheLineAndTheProblem) {
  struct Case {
    const char* line;
    // Only a fragment of the message, searched for anywhere in it, so the rest of the wording may
    // change.
    const char* problem;
  } cases[] = {
      {"colour = yes", "unknown setting \"colour\""},
      {"data_directory /srv/store", "expected a line \"name = value\""},
      {"display = color", "colour or monochrome, not \"color\""},
      {"sound = loud", "on or off"},
      {"network = netbios", "NETBIOS or off"},
      {"network = NETBIOS ,", "NETBIOS or off"},
      {"printer = lpt1", "file:PATH, device:PATH, command:COMMAND or preview:DIRECTORY"},
      {"printer = file:", "file:PATH, device:PATH, command:COMMAND or preview:DIRECTORY"},
      {"printer = command:  ", "file:PATH, device:PATH, command:COMMAND or preview:DIRECTORY"},
      {"printer_codes = third", "standard or second"},
      {"message_pause = fast", "a number of 0 or more, not \"fast\""},
      {"message_pause = -1", "a number of 0 or more"},
      {"message_pause =", "a number of 0 or more"},
      {"keyboard_idle_limit = 1e", "a number of 0 or more"},
      {"keyboard_idle_limit = inf", "a number of 0 or more"},
      {"station = 0", "whole number of 1 or more"},
      {"station = two", "whole number of 1 or more"},
      {"station = -2", "whole number of 1 or more"},
      {"master_password_hash = secret", "a hash made by menu --hash-password"},
      {"master_password_hash = pbkdf2-sha256:1000:0a0b:ab", "a hash made by menu --hash-password"},
      {"password_levels = 8", "="},
      {"password_levels = 61=1", "60"},
      {"password_levels = 8=one", "gives no level"},
      {"drive_f = /media/f", "unknown setting \"drive_f\""},
      {"preview_left_margin = 2.5", "inches from 0 to 2, not \"2.5\""},
      {"preview_top_of_form = 1/4", "inches from 0 to 1"},
      {"preview_top_of_form = nan", "inches from 0 to 1"},
      {"preview_top_of_form = -0.1", "inches from 0 to 1"},
      {"drive_A = /media/a", "unknown setting \"drive_A\""},
      {"report_shelf_keep = 0", "whole number of 1 or more, not \"0\""},
      {"report_shelf_keep = 2.5", "whole number of 1 or more"},
      {"report_shelf_keep = all", "whole number of 1 or more"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // The bad line comes fourth, after a comment, a blank line and a valid setting. The expected
    // ":4: " therefore proves that skipped lines are counted too.
    std::string path = write("# settings\n\ndata_directory = /srv\n" + std::string(c.line) + "\n");
    try {
      readSettings(path);
      ADD_FAILURE() << "accepted";
    } catch (const std::invalid_argument& error) {
      std::string message = error.what();
      EXPECT_TRUE(message.starts_with(path + ":4: ")) << message;
      EXPECT_NE(message.find(c.problem), std::string::npos) << message;
    }
  }
  // A file that cannot be opened has no line to blame and is reported with a different type:
  // runtime_error and invalid_argument do not derive from each other, so callers can tell the two
  // apart.
  EXPECT_THROW(readSettings(directory.file("missing.conf")), std::runtime_error);
}

TEST_F(SettingsFile, DevelopmentModeTakesTheNamedFileElseTheLocalOneElseTheDefaults) {
  std::string named = write("station = 7\n");
  {
    // Limited to this block, so that the named file with station 7 no longer has a say in the
    // steps below.
    ScopedVariable variable("QDN_SETTINGS", named.c_str());
    EXPECT_EQ(developmentSettings().stationNumber, "7");
  }
  TempDirectory local;
  std::filesystem::path previous = std::filesystem::current_path();
  std::filesystem::current_path(local.path());
  ScopedVariable variable("QDN_SETTINGS", nullptr);
  // Has to run before qdn.conf is written to the current directory, or it would read station 5 and
  // never reach the defaults.
  Settings defaults = developmentSettings();
  local.write("qdn.conf", "station = 5\ndata_directory = store\n");
  Settings fromLocal = developmentSettings();
  std::filesystem::current_path(previous);
  EXPECT_EQ(defaults.stationNumber, "1");
  EXPECT_EQ(defaults.dataDirectory, "");
  EXPECT_EQ(fromLocal.stationNumber, "5");
  // The current directory is reported with symbolic links resolved, so the expected path is made
  // canonical to match where the temporary directory lies behind a link.
  EXPECT_EQ(fromLocal.dataDirectory, std::filesystem::canonical(local.path()).string() + "/store/");
  // Which file it was travels with the station, for the store check to look at.
  EXPECT_EQ(defaults.sourcePath, "");
  EXPECT_EQ(std::filesystem::path(fromLocal.sourcePath).filename(), "qdn.conf");
  // An absolute path still leads to the file after the current directory has changed, as it has by
  // now.
  EXPECT_TRUE(std::filesystem::path(fromLocal.sourcePath).is_absolute());
  EXPECT_EQ(stationState(fromLocal).station.settingsFile, fromLocal.sourcePath);
}

// Fills Settings by hand, without readSettings, so nothing is normalised or checked on the way:
// directories need their final slash already, and the master password can be any text. The second
// half repeats the call with almost everything left at its default.
TEST(StateFromSettings, FilledAsTheMenuSideFillsIt) {
  TempDirectory data;
  writeConfiguration(data);
  Settings settings;
  settings.dataDirectory = data.prefix();
  settings.programDirectory = "/opt/qdn/";
  settings.sortDirectory = "/var/tmp/";
  settings.rentalsDirectory = "/opt/rent/";
  settings.stationNumber = "2";
  settings.networkMode = "NETBIOS";
  settings.displayType = monochromeDisplay;
  settings.soundSetting = "OFF";
  settings.printerDestination = "device:/dev/usb/lp0";
  settings.printerCodes = "second";
  settings.masterPassword = "hash-of-the-password";
  settings.messagePause = 750;
  settings.keyboardIdleLimit = 25;
  settings.passwordLevel[9] = "2";
  HandOverState state = stateFromSettings(settings);
  EXPECT_EQ(state.displayType, monochromeDisplay);
  // The display type selects the colour set: pair 2 has foreground 7 here and 15 in the colour
  // half below.
  EXPECT_EQ(pairForeground(state, 2), 7);  // the monochrome set
  EXPECT_EQ(state.printerCodes, printerCodesOf(PrinterCodeSet::second));
  EXPECT_EQ(state.dataDirectory, data.prefix());
  EXPECT_EQ(state.programDirectory, "/opt/qdn/");
  EXPECT_EQ(state.sortDirectory, "/var/tmp/");
  EXPECT_EQ(state.rentalsDirectory(), "/opt/rent/");
  // Some settings also travel in numbered places of the hand-over text: 16 is the rentals
  // directory, 28 the station number and 66 the network mode.
  EXPECT_EQ(state.handOverText[16], "/opt/rent/");
  EXPECT_EQ(state.handOverText[28], "2");
  EXPECT_EQ(state.handOverText[66], "NETBIOS");
  EXPECT_EQ(state.soundSetting, "OFF");
  EXPECT_EQ(state.messagePause, 750);
  EXPECT_EQ(state.keyboardIdleLimit, 25);
  EXPECT_EQ(state.station.printerDestination, "device:/dev/usb/lp0");
  EXPECT_EQ(state.station.masterPassword, "hash-of-the-password");
  EXPECT_EQ(state.passwordLevel[9], "2");
  EXPECT_EQ(state.companyText[1], "C1");
  EXPECT_EQ(state.companyNumber[1][1], 7);
  // Every line written to OPTIONS.DTA starts with "O", so this text cannot come from the file; it
  // is put in place while the state is filled.
  EXPECT_EQ(state.optionText[8][1], "NOT FOR SALE");
  EXPECT_EQ(state.hourLabel[13], " 1");  // the fixed members are there too

  // Starts from a fresh Settings so that no value of the first half hides a default.
  settings = Settings{};
  settings.dataDirectory = data.prefix();
  settings.programDirectory = "/opt/qdn/";
  state = stateFromSettings(settings);
  EXPECT_EQ(state.rentalsDirectory(), "/opt/qdn/");  // the rentals program beside the others
  EXPECT_EQ(state.displayType, colourDisplay);
  EXPECT_EQ(pairForeground(state, 2), 15);
  EXPECT_EQ(state.printerCodes, printerCodesOf(PrinterCodeSet::standard));
  EXPECT_EQ(state.handOverText[66], "");
  EXPECT_EQ(state.soundSetting, "");
}

// The data directory exists but is empty. All the configuration files are absent, and the error
// names COMPANY.DTA with its full path.
TEST(StateFromSettings, MissingConfigurationIsFileNotFound) {
  TempDirectory data;
  Settings settings;
  settings.dataDirectory = data.prefix();
  try {
    stateFromSettings(settings);
    // Without this the test would pass when nothing is thrown, as the checks are inside the
    // handler.
    FAIL() << "no error";
  } catch (const ProgramError& error) {
    EXPECT_EQ(error.number(), errors::fileNotFound);
    EXPECT_EQ(error.fileName(), data.prefix() + "COMPANY.DTA");
  }
}

}  // namespace
}  // namespace qdn
