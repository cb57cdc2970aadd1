// The settings file of a demo store: the store in its own directory, printing to a file there,
// the item editor's demo passwords. One text for scripts/start.sh and the qdn launcher alike.
#pragma once

#include <string>

namespace qdn::demo {

inline constexpr const char* demoSettingsName = "qdn.conf";

// The settings text for a store in the settings file's own directory, with the programs in
// programDirectory (relative paths are taken from the store's directory).
std::string demoSettingsText(const std::string& programDirectory);

// Writes DIRECTORY/qdn.conf, private to the user (mode 0600), unless a file of that name is
// there already: a station's own settings are never replaced. Returns whether it wrote one.
// Throws PlatformError when the file cannot be written.
bool writeDemoSettings(const std::string& directory, const std::string& programDirectory);

}  // namespace qdn::demo
