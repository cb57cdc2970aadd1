/*
 * Sorts the first key pressed at the menu before the choice field is entered. The report list and
 * the help run from here, and the caller then draws the menu again. A key the field can act on
 * goes back to the keyboard, so the field reads it as its own first key.
 */
#include "tools/menu/menu_keys.hpp"

#include "frame/screen_frame.hpp"
#include "tools/menu/menu_export.hpp"
#include "tools/menu/menu_help.hpp"
#include "tools/menu/menu_programs.hpp"
#include "tools/menu/reader_keys.hpp"
#include "tools/menu/report_list.hpp"

namespace qdn {

namespace {

using namespace reader;
using platform::Key;

bool forTheChoice(const Key& key) {
  if (key.extended()) {
    for (const MenuKey& menuKey : menuKeys)
      if (key == Key::function(menuKey.key)) return true;
    return false;
  }
  std::uint8_t c = key.character;
  // With seven programs the upper bound is '8', exclusive: '1' to '7' go to the field, while '0',
  // '8' and '9' end in a beep.
  if (c >= '1' && c < '1' + static_cast<int>(backOfficePrograms.size())) return true;
  if (isLetter(key, exportChoiceLetter)) return true;
  return c == platform::keys::enter || c == platform::keys::escape || c == platform::keys::ctrlC ||
         c == platform::keys::ctrlD;
}

// The choice field's prompt, as it draws it, while the key is awaited here.
void showPrompt(ProgramContext& context) {
  writeAt(context, 24, 1, "Enter Selection -> ( )", 2);
  writeAt(context, 24, 21, context.state.cursorBlockText, 5);
  setPair(context, 2);
}

}  // namespace

bool takeMenuKey(ProgramContext& context) {
  showPrompt(context);
  for (;;) {
    Key key = context.keyboard().wait();
    if (isLetter(key, 'R')) {
      runReportList(context);
      return true;
    }
    if (isCharacter(key, '?') || key == Key::function(1)) {
      showHelp(context, "MENU");
      return true;
    }
    if (forTheChoice(key)) {
      // Must come before the return: the caller enters the field next, which would otherwise lack
      // the key already taken here.
      context.keyboard().putBack(key);
      return false;
    }
    beep(context);
  }
}

}  // namespace qdn
