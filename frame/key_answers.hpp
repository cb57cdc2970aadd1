// The one-key answers the programs ask for: any key, a yes or no, Enter to go on. The question
// is drawn by the caller; these only read the keys.
#pragma once

#include "frame/program_context.hpp"
#include "platform/keyboard.hpp"

namespace qdn {

// The next key, the screen shown first.
platform::Key waitForKey(ProgramContext& context);
// Y or 1 is yes; N, 2 or Esc is no; any other key beeps and is asked again.
bool askYesNo(ProgramContext& context);
// Enter or Esc goes on; any other key beeps.
void waitForEnter(ProgramContext& context);

}  // namespace qdn
