// The settings a station may set are documented once, in the README's table, and qdn.conf(5)
// is made from it: every name the reader accepts must be in both, and nothing else.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "frame/settings.hpp"

namespace qdn {
namespace {

std::string fileText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// "`drive_a` to `drive_e`" names five settings.
void addNamesOf(const std::string& cell, std::set<std::string>& names) {
  std::smatch range;
  if (std::regex_match(cell, range, std::regex(R"((\w+_)(\w) to \1(\w))"))) {
    for (char letter = range[2].str()[0]; letter <= range[3].str()[0]; ++letter)
      names.insert(range[1].str() + letter);
    return;
  }
  names.insert(cell);
}

// The first column of the README's settings table, code marks taken off.
std::set<std::string> readmeNames() {
  std::set<std::string> names;
  std::istringstream lines(fileText(QDN_SOURCE_DIR "/README.md"));
  bool inTable = false;
  for (std::string line; std::getline(lines, line);) {
    if (line == "| name | value | default |") {
      inTable = true;
    } else if (inTable && line.starts_with("| ")) {
      std::string cell = line.substr(2, line.find(" | ") - 2);
      addNamesOf(std::regex_replace(cell, std::regex("`"), ""), names);
    } else if (inTable && !line.starts_with("|---")) {
      break;
    }
  }
  return names;
}

// The tags of the SETTINGS section of the page: the line after each .TP, bold marks off.
std::set<std::string> manualNames() {
  std::set<std::string> names;
  std::string page = fileText(QDN_BINARY_DIR "/doc/qdn.conf.5");
  std::size_t start = page.find(".SH SETTINGS"), end = page.find(".SH", start + 1);
  std::istringstream lines(page.substr(start, end - start));
  for (std::string line; std::getline(lines, line);) {
    if (line != ".TP" || !std::getline(lines, line)) continue;
    addNamesOf(std::regex_replace(line, std::regex(R"(\\f[BP])"), ""), names);
  }
  return names;
}

TEST(SettingsManual, TheReadmeTableAndTheManualPageNameEverySettingAndNoOther) {
  std::set<std::string> accepted;
  for (std::string_view name : settingNames()) accepted.insert(std::string(name));
  ASSERT_GT(accepted.size(), 10u);
  EXPECT_EQ(readmeNames(), accepted);
  EXPECT_EQ(manualNames(), accepted);
}

}  // namespace
}  // namespace qdn
