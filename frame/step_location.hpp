// Where a program is, for the error screen's "ON LINE NUMBER": each step of a program runs
// inside atStep with its number from the program's table of steps. The number is the
// context's location while the step runs and the one before once it is left. An error leaving
// a step is remembered with the innermost step it came from, so the error screen names that
// step even though every step it passed through has been left by then.
#pragma once

#include <exception>
#include <utility>

#include "frame/program_context.hpp"

namespace qdn {

// The frame's own steps, outside every program's table.
namespace frameStep {
inline constexpr int startUp = 100;       // the start-up: today's date, KEYS.FIL
inline constexpr int startingNext = 900;  // handing over to the next program and starting it
}  // namespace frameStep

// Sets context.location for its lifetime; the location before comes back on every way out.
class StepGuard {
 public:
  StepGuard(ProgramContext& context, int location)
      : context_(context), outer_(context.location) {
    context_.location = location;
  }
  ~StepGuard() { context_.location = outer_; }
  StepGuard(const StepGuard&) = delete;
  StepGuard& operator=(const StepGuard&) = delete;

 private:
  ProgramContext& context_;
  int outer_;
};

// Notes the error now being handled as coming from this location, unless an inner step has
// noted it already.
void noteFailedStep(ProgramContext& context, int location);
// The location of the error now being handled: its innermost step, else context.location.
int failedStepLocation(const ProgramContext& context);

// Runs the body as step `location`. Errors are the std::exception kinds; the jumps of the
// programs (abandoned entries and reports, the start of another program) pass untouched.
template <class Body>
decltype(auto) atStep(ProgramContext& context, int location, Body&& body) {
  StepGuard guard(context, location);
  try {
    return std::forward<Body>(body)();
  } catch (const std::exception&) {
    noteFailedStep(context, location);
    throw;
  }
}

}  // namespace qdn
