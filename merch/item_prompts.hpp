// The item-number prompts, the removal confirmation and the FILE FULL screen. Each prompt gives
// a record number, or nothing when the user pressed Esc to go back to the menu.
#pragma once

#include <optional>

#include "merch/merch_program.hpp"

namespace qdn::merch {

enum class NumberFor { edit, remove };

// The number of an existing item, 18001 to highestRecord + 18000; the highest record read goes
// into the program's highestAtPrompt.
std::optional<int> askItemNumber(ProgramContext& context, MerchProgram& program, NumberFor mode);
// The number for a new item: the offered cell on an empty Enter, or a typed number whose cell
// is empty (" CELL IN USE!" and ask again otherwise). Nothing after Esc, or after the FILE FULL
// screen when no cell is offered.
std::optional<int> askNewItemNumber(ProgramContext& context, MerchProgram& program,
                                    std::optional<int> offered);
// Y or 1 removes, N, 2 or Esc keeps; any other key beeps.
bool confirmRemoval(ProgramContext& context, MerchProgram& program, int r);
// Waits for Enter or Esc.
void showFileFull(ProgramContext& context, int capacity);

// " EMPTY!" at the edit and remove prompts, and " CELL IN USE!" at the new-number prompt,
// each shown in the alert pair for the pause.
void showEmptyNotice(ProgramContext& context);
void showCellInUse(ProgramContext& context);

}  // namespace qdn::merch
