// The one error screen: every error a program does not handle itself ends the operation and
// shows it. Enter or Esc returns (the caller restarts the main menu); "D" starts the diagnostic
// program, which finds the error in the hand-over state (shownError); "X" ends the program.
#pragma once

#include "frame/error.hpp"
#include "frame/program_context.hpp"

namespace qdn {

// The tune the error screen plays: two sixteenth notes at tempo 116, D of octave 3, E of 2.
inline constexpr const char* errorTune = "MB T116 L16 O3 D O2 E";

// Shows the screen for the error at location and waits for the user's answer. Returns for
// Enter/Esc; throws StartNextProgram for "D" and EndProgram for "X".
void onError(ProgramContext& context, const ProgramError& error, int location);

}  // namespace qdn
