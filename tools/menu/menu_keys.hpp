// The menu's keys besides its choice field: R opens the report shelf, "?" and F1 the help.
// Each is taken before the choice field is entered; the keys the choice field acts on (a
// program's number, its function keys, Enter, Esc, Ctrl-C, Ctrl-D) are put back for it, and
// any other key beeps.
#pragma once

#include "frame/program_context.hpp"

namespace qdn {

// True when a screen of its own was shown (the menu is to be drawn again); false when the next
// key is the choice field's.
bool takeMenuKey(ProgramContext& context);

}  // namespace qdn
