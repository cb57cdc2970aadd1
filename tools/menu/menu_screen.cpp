// The menu's screen: the seven programs by number, the stand-ins by function key, the store and
// data directory it runs on, and the line about the program that came back. A menu choice (type
// 6) picks a program; Esc leaves the suite.
#include "tools/menu/menu_screen.hpp"

#include <string>
#include <vector>

#include "frame/action_tables.hpp"
#include "frame/configuration.hpp"
#include "frame/field_editor.hpp"
#include "frame/hand_over_file.hpp"
#include "frame/numbers.hpp"
#include "frame/program_runner.hpp"
#include "frame/screen_frame.hpp"
#include "tools/menu/menu_export.hpp"
#include "tools/menu/menu_keys.hpp"
#include "tools/menu/menu_programs.hpp"
#include "tools/menu/menu_shelf.hpp"
#include "tools/sibling/stand_ins.hpp"

namespace qdn {

namespace {

constexpr int firstChoiceRow = 4;
constexpr int firstKeyRow = 12;
constexpr int exportRow = 16;  // under the reports' choice
constexpr int storeRow = 17;
constexpr int returnedRow = 20;
constexpr int column = 6;
constexpr int screenWidth = 80;

// What the menu remembers while it runs; the state holds everything that must outlive it.
struct MenuSession {
  std::string returned;  // the line about the program that came back; "" once another starts
};

// At most what fits from column `from` to the end of the row, so that nothing wraps.
Text fitted(std::string_view text, int from) {
  return Text(text.substr(0, static_cast<std::size_t>(screenWidth - from + 1)));
}

void writeFitted(ProgramContext& context, int row, int pair, std::string_view text) {
  writeAt(context, row, column, fitted(text, column), pair);
}

void writeEntry(ProgramContext& context, int row, std::string_view key, std::string_view name,
                std::string_view description) {
  Text label = Text(key) + Text(8 - key.size(), ' ') + Text(name);
  writeFitted(context, row, 2, label + Text(20 - label.size(), ' '));
  setPair(context, 1);
  context.console().write(description);
}

void showPrograms(ProgramContext& context) {
  for (std::size_t i = 0; i < backOfficePrograms.size(); ++i) {
    const BackOfficeProgram& program = backOfficePrograms[i];
    writeEntry(context, firstChoiceRow + static_cast<int>(i), std::to_string(i + 1) + ".",
               programStem(traitsOf(program.id).programName), program.description);
  }
  for (std::size_t i = 0; i < menuKeys.size(); ++i) {
    const StandIn* standIn = standInNamed(menuKeys[i].program);
    writeEntry(context, firstKeyRow + static_cast<int>(i),
               "[F" + std::to_string(menuKeys[i].key) + "]", programStem(menuKeys[i].program),
               standIn != nullptr ? Text(standIn->description) + " (stand-in)"
                                  : Text(menuKeys[i].description));
  }
  writeEntry(context, exportRow, "E.", "EXPORT", "Records to a spreadsheet (CSV, XLSX)");
}

void showMenu(ProgramContext& context, const MenuSession& session) {
  showFrame(context, "QDN PLUS - BACK OFFICE MENU", 2);
  showPrograms(context);
  const HandOverState& state = context.state;
  writeFitted(context, storeRow, 1, "Store: " + state.companyText[1]);
  Text data = state.dataDirectory.empty() ? Text("the current directory") : state.dataDirectory;
  writeFitted(context, storeRow + 1, 1, "Data:  " + data);
  writeFitted(context, storeRow + 2, 1, printerLine(context));
  showReportsChoice(context, firstKeyRow + static_cast<int>(menuKeys.size()));
  if (!session.returned.empty()) writeFitted(context, returnedRow, 2, session.returned);
  setPair(context, 8);
  context.console().locate(23, 1);
  context.console().write("Choose a program.  [Esc] = Leave QDN Plus.");
  setPair(context, 2);
}

// The store's configuration files, once for the whole chain of programs. A state built without
// them (a program in development mode that needs no store) is completed here.
void loadConfigurationOnce(HandOverState& state) {
  Text& note = state.handOverText[configurationSlot];
  if (note == configurationLoaded) return;
  loadConfiguration(state);
  note = Text(configurationLoaded);
}

int askChoice(ProgramContext& context, const std::vector<OfferedKey>& keys) {
  offerKeys(context, keys);
  FieldRequest& field = context.field;
  field = FieldRequest{};
  field.fieldType = 6;
  field.fieldMax = static_cast<Number>(backOfficePrograms.size());
  field.escapeAction = 1;
  field.choiceLetters = Text(1, exportChoiceLetter);
  editField(context);
  return static_cast<int>(textToNumber(context.result.fieldText));
}

// The program replaces the menu with slot 8 cleared, so that a token found there on the way
// back is the program's own; the menu's key table is not handed on.
[[noreturn]] void startChosen(ProgramContext& context, MenuSession& session,
                              std::string_view program, const Text& directory) {
  HandOverState& state = context.state;
  state.menuReturnToken().clear();
  state.handOverText[startedProgramSlot] = Text(programStem(program));
  noteProgramStart(context);
  state.functionKeyAction.fill(0);
  session.returned.clear();
  throw StartNextProgram{directory, Text(program)};
}

// The stand-ins by function key, each with action number 1.
std::vector<OfferedKey> standInKeys(MenuSession& session) {
  std::vector<OfferedKey> keys;
  for (const MenuKey& key : menuKeys)
    keys.push_back({key.key, 1, "", [&session, key](ProgramContext& context) {
                      HandOverState& state = context.state;
                      Text directory = key.fromRentalsDirectory ? state.rentalsDirectory()
                                                                : state.programDirectory;
                      startChosen(context, session, key.program, directory);
                    }});
  return keys;
}

ActionTables menuActions(const std::vector<OfferedKey>& keys) {
  ActionTables tables;
  tables.onEscape(1, [](ProgramContext&) { throw EndProgram{0}; });
  addKeyActions(tables, keys);
  return tables;
}

void mainMenu(ProgramContext& context, MenuSession& session) {
  loadConfigurationOnce(context.state);
  std::vector<OfferedKey> keys = standInKeys(session);
  ActionTables tables = menuActions(keys);
  showMenu(context, session);
  for (;;) {
    try {
      if (takeMenuKey(context)) {
        showMenu(context, session);
        continue;
      }
      int choice = askChoice(context, keys);
      if (context.result.fieldText == Text(1, exportChoiceLetter)) {
        runExportForm(context);
        showMenu(context, session);
        continue;
      }
      if (choice < 1 || choice > static_cast<int>(backOfficePrograms.size())) continue;
      ProgramId id = backOfficePrograms[static_cast<std::size_t>(choice - 1)].id;
      startChosen(context, session, traitsOf(id).programName, context.state.programDirectory);
    } catch (const EntryAbandoned& left) {
      dispatch(context, tables, left);
    }
  }
}

}  // namespace

int runMenu(ProgramContext& context, MenuStart start) {
  MenuSession session;
  if (start == MenuStart::returned) session.returned = comeBackLine(context);
  guardHandOverFile(context.handOverPath);
  int status = runProgram(context, [&session](ProgramContext& c) { mainMenu(c, session); });
  deleteHandOverFile(context.handOverPath);  // the suite is left: the chain ends here
  return status;
}

}  // namespace qdn
