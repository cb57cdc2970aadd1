// One framed screen per stand-in and a menu choice on it: 1 (or Esc) goes back to the menu
// through the ordinary exit, with the stand-in's own token; the rentals stand-in's 2 starts the
// merchandise editor as its rentals menu would.
#include "tools/sibling/stand_ins.hpp"

#include "frame/action_tables.hpp"
#include "frame/field_editor.hpp"
#include "frame/numbers.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"

namespace qdn {

namespace {

constexpr std::string_view exitTitle = "PROCEEDING TO MAIN MENU";

// The traits hold views, not copies, so the names passed in must outlive them, as the literals in
// the table do.
constexpr ProgramTraits standInTraits(std::string_view programName, std::string_view token) {
  return {.programName = programName,
          .opensKeysFile = false,
          .exitTitle = exitTitle,
          .exitToken = token};
}

// standInNamed hands out pointers into this table, which stay good for the whole run. The array's
// size is part of its type and must grow with a new entry.
constexpr std::array<StandIn, 1> table{{
    {standInTraits("RENT.EXE", "RENT"),
     "RENTALS & SALES - STAND-IN",
     "Rentals and sales",
     {"The rentals and sales program rents out movies, players and rental items,",
      "sells merchandise and memberships, and writes the customer and invoice files."},
     true},
}};

// Also the highest number askChoice lets the field take, so it must agree with the lines
// showStandIn prints.
int choiceCount(const StandIn& standIn) { return standIn.entersMerchandise ? 2 : 1; }

void showStandIn(ProgramContext& context, const StandIn& standIn) {
  platform::Console& console = context.console();
  showFrame(context, standIn.title, 2);
  setPair(context, 1);
  for (int line = 0; line < 2; ++line) {
    console.locate(4 + line, 4);
    console.write(standIn.about[static_cast<std::size_t>(line)]);
  }
  console.locate(7, 4);
  console.write("This is a stand-in: the real program is not part of the back office.");
  setPair(context, 2);
  console.locate(10, 8);
  console.write("1.  Return to the menu");
  if (standIn.entersMerchandise) {
    console.locate(11, 8);
    console.write("2.  Merchandise item editor (MERCH), entered from the rentals menu");
  }
  setPair(context, 8);
  console.locate(23, 1);
  // Text in the middle makes this a string concatenation; two bare literals cannot be added.
  console.write("Choose 1" + Text(standIn.entersMerchandise ? " or 2" : "") +
                ".  [Esc] = Return to the menu.");
  setPair(context, 2);
}

// The field request and the key actions are shared through the context, so both are reset before
// each question. escapeAction 1 is the number runStandIn registers its Esc handler under. The
// answer comes back as text and is turned into a number here.
int askChoice(ProgramContext& context, const StandIn& standIn) {
  context.state.functionKeyAction.fill(0);
  FieldRequest& field = context.field;
  field = FieldRequest{};
  field.fieldType = 6;
  field.fieldMax = static_cast<Number>(choiceCount(standIn));
  field.escapeAction = 1;
  editField(context);
  return static_cast<int>(textToNumber(context.result.fieldText));
}

// As the rentals menu enters the editor: the editor finds "F-RENT" and comes back here.
[[noreturn]] void enterMerchandise(ProgramContext& context) {
  showFrame(context, "PROCEEDING TO INVENTORY MAINTENANCE", 4);
  context.console().present();
  // The token has to be in the state before the throw, as nothing after the throw runs.
  context.state.menuReturnToken() = "F-RENT";
  throw StartNextProgram{context.state.programDirectory, "MERCH.EXE"};
}

}  // namespace

std::span<const StandIn> standIns() { return table; }

// The comparison is exact, letter case included: "rent.exe" gives null.
const StandIn* standInNamed(std::string_view programName) {
  for (const StandIn& standIn : table)
    if (standIn.traits.programName == programName) return &standIn;
  return nullptr;
}

// The screen is drawn once, before the loop, so an answer that is neither choice only asks again.
// Choice 2 leaves the loop through the StartNextProgram that enterMerchandise throws, which is why
// the loop needs no exit of its own for it.
void runStandIn(ProgramContext& context, const StandIn& standIn) {
  ActionTables tables;
  tables.onEscape(1, [](ProgramContext& c) { leaveToMenu(c); });
  showStandIn(context, standIn);
  for (;;) {
    try {
      int choice = askChoice(context, standIn);
      if (choice == 1) leaveToMenu(context);
      if (choice == 2 && standIn.entersMerchandise) enterMerchandise(context);
    } catch (const EntryAbandoned& left) {
      // Finds the handler for the abandoned entry in tables; for Esc that is the one registered
      // above, which goes to the menu as choice 1 does. Should a handler return, the question is
      // asked again.
      dispatch(context, tables, left);
    }
  }
}

}  // namespace qdn
