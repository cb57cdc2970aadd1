/*
 * Picks the state the menu starts with. A settings file named in the arguments wins over the
 * hand-over path, which wins over the development settings. Arguments are checked first, so wrong
 * ones throw even when a hand-over path is set.
 */
#include "tools/menu/menu_launch.hpp"

#include <optional>
#include <stdexcept>

#include "frame/hand_over_file.hpp"
#include "frame/settings.hpp"

namespace qdn {

namespace {

constexpr std::string_view settingsOption = "--settings";

// The settings file the arguments name; none without arguments.
std::optional<std::string> settingsFile(std::span<const std::string> arguments) {
  if (arguments.empty()) return std::nullopt;
  const std::string& first = arguments[0];
  if (arguments.size() == 2 && first == settingsOption && !arguments[1].empty())
    return arguments[1];
  // "--settings=" alone fails the size test and ends in the usage error, as an empty second
  // argument does.
  std::string prefix = std::string(settingsOption) + "=";
  if (arguments.size() == 1 && first.starts_with(prefix) && first.size() > prefix.size())
    return first.substr(prefix.size());
  throw std::invalid_argument(std::string(menuUsage));
}

}  // namespace

MenuLaunch menuLaunch(std::span<const std::string> arguments, const char* handOverFile) {
  if (std::optional<std::string> file = settingsFile(arguments))
    return {MenuStart::first, stationState(readSettings(*file)), {}};
  if (handOverFile != nullptr && *handOverFile != '\0')
    return {MenuStart::returned, readHandOverFile(handOverFile), handOverFile};
  return {MenuStart::first, stationState(developmentSettings()), {}};
}

}  // namespace qdn
