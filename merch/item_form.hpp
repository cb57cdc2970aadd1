// The item form: two pages over the edit buffer, saved with Esc, abandoned with F10, and for an
// existing item stepped to the previous or next item with F5 and F6, which opens the next item
// on the page and field where the cursor was.
#pragma once

#include "merch/merch_program.hpp"

namespace qdn::merch {

enum class FormEnd {
  saved,       // written (or nothing to write): the function goes on
  cellInUse,   // a new item whose cell another station took meanwhile: nothing written
  noItemLeft,  // item stepping found no item in a whole round
};

// Runs the form on program.r and program.editBuffer until it ends.
FormEnd merchandiseForm(ProgramContext& context, MerchProgram& program);

// Esc: writes the buffer when it changed (a new item only into a cell still empty).
SaveResult saveItem(ProgramContext& context, MerchProgram& program);

}  // namespace qdn::merch
