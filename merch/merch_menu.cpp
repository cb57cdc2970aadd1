// The menu, the add, edit and remove functions and the exit. The station number is read at each
// visit of the menu; the password is asked once per visit of a function.
#include "merch/merch_menu.hpp"

#include <memory>
#include <optional>
#include <string>

#include "frame/edit_mask.hpp"
#include "frame/field_editor.hpp"
#include "frame/pause_loop.hpp"
#include "frame/program_start.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"
#include "frame/video.hpp"
#include "merch/item_form.hpp"
#include "merch/item_prompts.hpp"
#include "merch/merch_steps.hpp"
#include "merch/password_dialog.hpp"

namespace qdn::merch {

namespace {

// Runs the editor as one endless loop: merchMenu draws the menu and the counts, takes a choice and
// hands it to addItems, editItems or removeItems, which come back when the user gives up at the
// password or a number prompt. They share one MerchProgram: r, isNewItem, itemChanged and
// editBuffer describe the item to merchandiseForm and must be set before it runs. Adding and
// removing both check a result that tells when a cell has changed since it was chosen. Esc at the
// menu ends the loop through leaveMerch, which does not return.
constexpr int leaveAction = 1;

// The dialog, once per visit of the function; false when it was cancelled.
bool passwordGiven(ProgramContext& context, MerchProgram& program, std::string_view name,
                   int levelIndex) {
  if (program.passwordAsked) return true;
  program.passwordAsked = true;
  return atStep(context, step::password, [&] {
    return checkPassword(context, name, levelIndex, 14, 1) == PasswordOutcome::accepted;
  });
}

void drawMenu(ProgramContext& context) {
  showFrame(context, "EDIT MERCHANDISE ITEMS MENU", 2);
  // Cleared at every drawing, so an action set for these keys elsewhere does not carry over into
  // the menu.
  for (int k : {1, 2, 10}) context.state.functionKeyAction[static_cast<std::size_t>(k)] = 0;
  writeAt(context, 3, 1, "    1 - Add a New Merchandise Item ", 1);
  writeAt(context, 4, 1, "    2 - Edit an Existing Merchandise Item", 1);
  writeAt(context, 5, 1, "    3 - Remove an Existing Merchandise Item", 1);
  // The token picks only the wording here; Esc runs leaveMerch in both cases.
  writeAt(context, 8, 1,
          context.state.menuReturnToken() == "F-RENT" ? "[Esc] - Return to RENTALS & SALES MENU"
                                                      : "[Esc] - Return to EDIT INVENTORY MENU",
          1);
}

void drawCounts(ProgramContext& context) {
  const MerchandiseCounters c = readMerchandiseCounters(context.keys);
  // Empty cells lie below highestRecord, so they come off the items on file and go back to the
  // free ones. With capacity 1000, highestRecord 120 and 5 empty cells, 115 are on file and 885
  // left; the two add up to the capacity.
  const double onFile = static_cast<double>(c.highestRecord) - c.emptyCellCount;
  const double left = static_cast<double>(c.capacity) - c.highestRecord + c.emptyCellCount;
  writeAt(context, 20, 1, "Items on File: " + formatMask("####", onFile), 1);
  writeAt(context, 20, 24, "Items Left: " + formatMask("####", left), 1);
}

// The selection 1 to 3; Esc leaves the program.
int askSelection(ProgramContext& context, MerchProgram& program) {
  // leaveMerch does not return, so Esc yields no value here and the caller sees only a real
  // selection.
  return askMenuChoice(
      context, 3, leaveAction, [&] { leaveMerch(context, program); }, [&] { setPair(context, 1); });
}

void newItemDefaults(ProgramContext& context, MerchProgram& program) {
  MerchandiseRecord& item = program.editBuffer;
  // The whole record is replaced first, so no field of the item before it shows up in the new one.
  item = MerchandiseRecord();
  item.setText(item.unitOfMeasure, "EA");
  item.setText(item.applySalesTax, "Y");
  item.setText(item.costingMethod, "F");
  const Text today = systemDateText(context);
  item.setText(item.lastReceiptDate, today);
  item.setText(item.lastSaleDate, today);
}

// The search and the prompt for the cell of a new item; nothing after Esc or FILE FULL.
std::optional<int> chooseNewCell(ProgramContext& context, MerchProgram& program) {
  showFrame(context, "ADD A NEW MERCHANDISE ITEM", 2);
  writeScreenText(context, 0, "PLEASE WAIT...", 9, 1, pairAttribute(context, 5));
  // Puts the wait text on the screen before the search starts; otherwise the grid would hold it
  // unseen.
  context.console().present();
  const std::optional<int> found = findEmptyCell(program.files(context), program.station);
  return askNewItemNumber(context, program, found);
}

// A save that found its cell taken: the item on the form goes into another cell the user
// chooses, still changed. False when the user gave up (Esc, FILE FULL).
bool chooseCellAgain(ProgramContext& context, MerchProgram& program) {
  beep(context);
  showFrame(context, "ADD A NEW MERCHANDISE ITEM", 2);
  writeAt(context, 9, 67, " CELL IN USE!", 5);
  pauseLoop(context, 2.0 * context.state.messagePause);
  std::optional<int> r = chooseNewCell(context, program);
  if (!r) return false;
  // Only the record number changes; editBuffer and itemChanged stay as the form left them, so the
  // typed fields survive the move.
  program.r = *r;
  return true;
}

}  // namespace

void addItems(ProgramContext& context, MerchProgram& program) {
  if (!passwordGiven(context, program, "ADD INVENTORY", 8)) return;
  for (;;) {
    program.isNewItem = true;
    program.itemChanged = false;
    std::optional<int> r = chooseNewCell(context, program);
    if (!r) return;
    program.r = *r;
    newItemDefaults(context, program);
    // The defaults are set once, outside this loop: a taken cell reopens the form with the same
    // item under its new number. Any other end of the form goes on to the next new item.
    while (merchandiseForm(context, program) == FormEnd::cellInUse) {
      if (!chooseCellAgain(context, program)) return;
    }
  }
}

void editItems(ProgramContext& context, MerchProgram& program) {
  if (!passwordGiven(context, program, "EDIT INVENTORY", 9)) return;
  for (;;) {
    program.isNewItem = false;
    program.itemChanged = false;
    showFrame(context, "EDIT AN EXISTING MERCHANDISE ITEM", 2);
    std::optional<int> r;
    for (;;) {
      r = askItemNumber(context, program, NumberFor::edit);
      if (!r) return;
      program.editBuffer = program.items.readMerchandise(*r);
      if (!isEmptyCell(program.editBuffer)) break;
      showEmptyNotice(context);
    }
    // Set only once the cell is known to hold an item. The prompt gives the record, not the item
    // number: item 18005 is r = 5.
    program.r = *r;
    merchandiseForm(context, program);
  }
}

void removeItems(ProgramContext& context, MerchProgram& program) {
  if (!passwordGiven(context, program, "REMOVE INVENTORY", 10)) return;
  for (;;) {
    showFrame(context, "REMOVE AN EXISTING MERCHANDISE ITEM", 2);
    for (;;) {
      std::optional<int> r = askItemNumber(context, program, NumberFor::remove);
      if (!r) return;
      if (isEmptyCell(program.items.readMerchandise(*r))) {
        showEmptyNotice(context);
        continue;
      }
      if (!confirmRemoval(context, program, *r)) break;
      // A removal that was saved, like a refused one, leaves the inner loop so that the frame is
      // drawn afresh. Any other result stays inside it, redraws the frame itself and asks for
      // another number.
      if (removeItem(program.files(context), *r) == SaveResult::saved) break;
      // Another station removed it while the question was open.
      showFrame(context, "REMOVE AN EXISTING MERCHANDISE ITEM", 2);
      showEmptyNotice(context);
    }
  }
}

void merchMenu(ProgramContext& context, MerchProgram& program) {
  for (;;) {
    const int chosen = atStep(context, step::menu, [&] {
      program.station = searchStation(context.state.stationNumber());
      // Ends the last function's visit: the next one chosen must ask its password again, even if
      // it is the same one.
      program.passwordAsked = false;
      context.frame.framePage = 0;
      drawMenu(context);
      program.items.openMerchandiseFile(context.state);
      drawCounts(context);
      return askSelection(context, program);
    });
    switch (chosen) {
      case 1: atStep(context, step::addItem, [&] { addItems(context, program); }); break;
      case 2: atStep(context, step::editItem, [&] { editItems(context, program); }); break;
      case 3: atStep(context, step::removeItem, [&] { removeItems(context, program); }); break;
      default: break;
    }
  }
}

void leaveMerch(ProgramContext& context, MerchProgram& program) {
  // Both files must be closed first, as control does not come back from leaveToMenu.
  program.items.close();
  program.counterLockFile.close();
  leaveToMenu(context);
}

MainMenu merchMainMenu(MerchProgram& program) {
  // Holds program by reference, so it must outlive the returned menu; main keeps it for the whole
  // of programMain.
  return [&program](ProgramContext& context) { merchMenu(context, program); };
}

}  // namespace qdn::merch
