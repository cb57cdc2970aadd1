// The prompts before the form and the removal: each reads the counters afresh for its range.
#include "merch/item_prompts.hpp"

#include <string>

#include "frame/control_flow.hpp"
#include "frame/edit_mask.hpp"
#include "frame/field_editor.hpp"
#include "frame/field_types.hpp"
#include "frame/key_answers.hpp"
#include "frame/numbers.hpp"
#include "frame/pause_loop.hpp"
#include "frame/screen_frame.hpp"
#include "frame/video.hpp"

namespace qdn::merch {

namespace {

// Both codes go into the entry request as its escape action and are compared with the action
// carried by EntryAbandoned, which is how enterNumber knows that Esc was pressed at its own
// prompt.
constexpr int backToMenuFromNumber = 2;
constexpr int backToMenuFromNewNumber = 8;

// The guard keeps a negative count from becoming a huge unsigned length, which std::string would
// answer with an exception. The prompts subtract the length of a number, so the count can reach
// zero.
std::string blanks(int count) {
  return count > 0 ? std::string(static_cast<std::size_t>(count), ' ') : "";
}

std::string numberOf(int n) { return numberText(static_cast<Number>(n)); }

void showReturnLine(ProgramContext& context) {
  writeAt(context, 24, 1, "[Esc] = Return to Edit Merchandise Items Menu", 1);
}

void pause(ProgramContext& context) { pauseLoop(context, 2.0 * context.state.messagePause); }

// One integer entry; the typed text, or nothing after Esc.
std::optional<Text> enterNumber(ProgramContext& context, int row, int column, int max,
                                const Text& offered, int escapeAction) {
  // The request lives in the context and is shared by the entries, so it is reset first; otherwise
  // settings of an earlier field would carry over into this one.
  FieldRequest& request = context.field;
  request = FieldRequest{};
  request.fieldType = fieldTypes::integer;
  request.fieldLength = 5;
  request.fieldRow = row;
  request.fieldColumn = column;
  request.fieldMin = 18001;
  request.fieldMax = static_cast<Number>(max);
  request.fieldTemplate = offered;
  request.escapeAction = escapeAction;
  try {
    editField(context);
  } catch (const EntryAbandoned& left) {
    // An abandonment with another action is not meant for this prompt and travels on to whoever
    // handles it. Esc returns nothing, while Enter on an empty field returns an empty text; the
    // callers treat the two differently.
    if (left.action == escapeAction) return std::nullopt;
    throw;
  }
  return context.result.fieldText;
}

}  // namespace

void showEmptyNotice(ProgramContext& context) {
  beep(context);
  // The seven characters and 29 blanks fill columns 45 to 80, which wipes the typed number and the
  // rest of the prompt row.
  writeAt(context, 3, 45, " EMPTY!" + blanks(29), 5);
  pause(context);
  setPair(context, 2);
}

void showCellInUse(ProgramContext& context) {
  beep(context);
  writeAt(context, 9, 67, " CELL IN USE!", 5);
  pause(context);
}

std::optional<int> askItemNumber(ProgramContext& context, MerchProgram& program, NumberFor mode) {
  showReturnLine(context);
  // Kept in the program because item stepping in the form later wraps round at this same record
  // number, not at a fresh counter.
  program.highestAtPrompt = readMerchandiseCounters(context.keys).highestRecord;
  const int highest = recordToItemNumber(program.highestAtPrompt);
  const std::string h = numberOf(highest);
  const int length = static_cast<int>(h.size());
  // The padding shrinks as the number grows, so the colon stays in column 45 for both wordings and
  // the entry at column 47 fits either. With five digits the edit prompt gets two blanks and the
  // removal prompt none.
  const std::string prompt =
      mode == NumberFor::edit
          ? blanks(7 - length) + "Enter NUMBER of item to edit (18001-" + h + "):          "
          : blanks(5 - length) + "Enter NUMBER of item to remove (18001-" + h + "):         ";
  writeAt(context, 3, 1, prompt);
  for (;;) {
    std::optional<Text> typed = enterNumber(context, 3, 47, highest, "", backToMenuFromNumber);
    if (!typed) return std::nullopt;
    // The result is a record number, not the item number typed. Whether that cell holds an item is
    // not tested here.
    if (!typed->empty()) return itemNumberToRecord(static_cast<int>(textToNumber(*typed)));
    beep(context);
  }
}

std::optional<int> askNewItemNumber(ProgramContext& context, MerchProgram& program,
                                    std::optional<int> offered) {
  for (;;) {
    showReturnLine(context);
    const int capacity = readMerchandiseCounters(context.keys).capacity;
    // With a capacity of 1000 a cell offered at 997 passes and 998 counts as full. The capacity is
    // read again on each round, so the test and the range shown go by the same value.
    if (!offered || *offered + 3 > capacity) {
      showFileFull(context, capacity);
      return std::nullopt;
    }
    const int top = recordToItemNumber(capacity);
    writeAt(context, 9, 1,
            "Enter the NUMBER you wish to assign to the new item (18001-" + numberOf(top) +
                "):             ");
    const Text offeredText = numberOf(recordToItemNumber(*offered));
    std::optional<Text> typed =
        enterNumber(context, 9, 67, top, offeredText, backToMenuFromNewNumber);
    if (!typed) return std::nullopt;
    writeAt(context, 9, 67, formatMask(" \\   \\", typed->empty() ? offeredText : *typed));
    // Enter on an empty field takes the offered cell without reading it again. That and the check
    // below settle nothing for good: another station may fill the cell while the form is open, and
    // saveNewItem tests it once more under the lock.
    if (typed->empty()) return *offered;
    const int r = itemNumberToRecord(static_cast<int>(textToNumber(*typed)));
    program.items.openMerchandiseFile(context.state);
    if (isEmptyCell(program.items.readMerchandise(r))) return r;
    // The next round writes the prompt again, and its trailing blanks clear this notice.
    showCellInUse(context);
  }
}

bool confirmRemoval(ProgramContext& context, MerchProgram& program, int r) {
  clearWindow(context, 7, 1, 20, 80);
  writeAt(context, 3, 47, formatMask(" #####", recordToItemNumber(r)));
  // Read without the lock, for display only. The answer is merely returned; removeItem does its
  // own check of the cell before it writes.
  const MerchandiseRecord item = program.items.readMerchandise(r);
  writeAt(context, 6, 1, "  DESCRIPTION: " + item.text(item.description), 1);
  writeAt(context, 7, 1, "STOCKING INFO: " + item.text(item.stockingInfo), 1);
  writeAt(context, 10, 1, "Do you wish to remove the above item (Y/N)? ", 1);
  writeAt(context, 10, 45, context.state.cursorBlockText, 5);
  setPair(context, 2);
  return askYesNo(context);
}

// The capacity comes from the caller, so the screen names the figure that the test was made with.
// After Enter, askNewItemNumber returns nothing, just as it does for Esc.
void showFileFull(ProgramContext& context, int capacity) {
  beep(context);
  showFrame(context, "FILE FULL", 2);
  writeAt(context, 3, 1, "Your merchandise item file is full (" + numberOf(capacity) + " items).",
          1);
  writeAt(context, 5, 1,
          "If you desire to add merchandise items, you must first either enlarge your ");
  writeAt(context, 6, 1,
          "merchandise item file (see Appendix 12), or you must remove some existing items.");
  writeAt(context, 9, 1, "Press [ENTER] to reset...");
  writeAt(context, 9, 26, context.state.cursorBlockText, 5);
  waitForEnter(context);
}

}  // namespace qdn::merch
