/*
 * Shows one help page at a time and moves between pages by key until Esc. showHelp keeps an index
 * into helpPages(): the page keys step it, and pageOfKey turns a menu key into a name that indexOf
 * finds in the same list. Each pass redraws the page, then waits for a key.
 */
#include "tools/menu/menu_help.hpp"

#include <optional>

#include "frame/screen_frame.hpp"
#include "tools/menu/help_pages.hpp"
#include "tools/menu/menu_programs.hpp"
#include "tools/menu/reader_keys.hpp"

namespace qdn {

namespace {

using namespace reader;
using platform::Key;

constexpr int firstRow = 3;
constexpr int lastRow = 21;

// An unknown name gives 0, the MENU page, so callers need no check.
std::size_t indexOf(std::string_view name) {
  std::span<const HelpPage> all = helpPages();
  for (std::size_t i = 0; i < all.size(); ++i)
    if (all[i].name == name) return i;
  return 0;
}

// The page a menu key names: its program's, the shelf's (R) or the export's (E).
std::optional<std::size_t> pageOfKey(const Key& key) {
  // The digit less '1' is the index: key '3' opens the page of backOfficePrograms[2].
  if (!key.extended() && key.character >= '1' &&
      key.character < '1' + static_cast<int>(backOfficePrograms.size()))
    return indexOf(programStem(traitsOf(backOfficePrograms[key.character - '1'].id).programName));
  for (const MenuKey& menuKey : menuKeys)
    if (key == Key::function(menuKey.key)) return indexOf(programStem(menuKey.program));
  if (isLetter(key, 'R')) return indexOf("REPORTS");
  if (isLetter(key, 'E')) return indexOf("EXPORT");
  return std::nullopt;
}

void drawPage(ProgramContext& context, const HelpPage& page) {
  showFrame(context, page.title, 2);
  std::string_view text = page.text;
  for (int row = firstRow; row <= lastRow && !text.empty(); ++row) {
    std::size_t end = std::min(text.find('\n'), text.size());
    writeRow(context, row, " " + std::string(text.substr(0, end)), 1);
    // When the last line lacks a newline, end equals the size, and min keeps remove_prefix within
    // the text.
    text.remove_prefix(std::min(end + 1, text.size()));
  }
  writeRow(context, 25, "PgUp PgDn other pages   1-7 F8-F10 R E a program's page   Esc back", 8);
}

}  // namespace

void showHelp(ProgramContext& context, std::string_view name) {
  std::span<const HelpPage> all = helpPages();
  std::size_t shown = indexOf(name);
  for (;;) {
    drawPage(context, all[shown]);
    Key key = context.keyboard().wait();
    if (isEscape(key)) return;
    // PgDn on the last page fails this test and ends at the beep.
    if (isCode(key, pageDownCode) && shown + 1 < all.size()) {
      ++shown;
    } else if (isCode(key, pageUpCode) && shown > 0) {
      --shown;
    } else if (std::optional<std::size_t> page = pageOfKey(key)) {
      shown = *page;
    } else {
      beep(context);
    }
  }
}

}  // namespace qdn
