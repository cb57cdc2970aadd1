// How the menu was started, read from its command line and the environment. The programs of the
// suite take no arguments; the menu, which a person starts, may be given its settings file.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "frame/hand_over_state.hpp"
#include "tools/menu/menu_screen.hpp"

namespace qdn {

inline constexpr const char* menuUsage =
    "usage: menu [--settings FILE | --hash-password | --reports [--settings FILE]]";
inline constexpr std::string_view reportsOption = "--reports";

struct MenuLaunch {
  MenuStart start = MenuStart::first;
  HandOverState state;
  std::string handOverPath;  // the file the state came in; "" on a first start
};

// "--settings FILE" (or "--settings=FILE"): a first start on that file's settings, whatever the
// environment holds. No arguments: the state handed on in handOverFile (the value of
// QDN_HANDOVER, null or "" when unset), else a first start on the development settings. A first
// start has the station's state only; the menu loads the store's files itself. Throws
// std::invalid_argument for other arguments, and what readSettings and readHandOverFile throw.
MenuLaunch menuLaunch(std::span<const std::string> arguments, const char* handOverFile);

}  // namespace qdn
