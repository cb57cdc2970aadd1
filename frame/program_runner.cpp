/*
 * Runs a program as a loop over Step values: each way out of a stage, returned or thrown, becomes
 * the step that picks the next stage. Start-up comes first and leads to the main menu or, on a
 * platform error, to the error screen. A default Step means restart, so a plain return from the
 * menu or the error screen enters the menu afresh. Only an end step leaves the loop by returning a
 * status.
 */
#include "frame/program_runner.hpp"

#include <cstdio>
#include <cstdlib>
#include <new>

#include "frame/control_flow.hpp"
#include "frame/error_screen.hpp"
#include "frame/hand_over_file.hpp"
#include "frame/program_start.hpp"
#include "frame/settings.hpp"
#include "frame/step_location.hpp"

namespace qdn {

namespace {

// One pass of the main menu; every way out of it becomes the next step of the loop.
struct Step {
  enum Kind { restart, error, next, end } kind = restart;
  ProgramError failure{0};
  StartNextProgram program;
  int status = 0;
  int location = 0;  // of an error: the innermost step it came from
};

Step errorStep(const ProgramError& error, int location) {
  Step step{Step::error, error, {}, 0};
  step.location = location;
  return step;
}

Step runMainMenu(ProgramContext& context, const MainMenu& mainMenu) {
  try {
    mainMenu(context);
    return {};
  } catch (const RestartAtMainMenu&) {
    return {};
  } catch (const EntryAbandoned&) {
    return {};
  } catch (const ReportAbandoned&) {
    return {};
  } catch (const ProgramError& error) {
    return errorStep(error, failedStepLocation(context));
  } catch (const platform::PlatformError& error) {
    return errorStep(toProgramError(error), failedStepLocation(context));
  } catch (const std::bad_alloc&) {
    // Caught ahead of std::exception, its base class, whose handler would report it as an unknown
    // error.
    return errorStep(ProgramError(errors::outOfMemory), failedStepLocation(context));
  } catch (const StartNextProgram& next) {
    return {Step::next, ProgramError(0), next, 0};
  } catch (const EndProgram& end) {
    return {Step::end, ProgramError(0), {}, end.status};
  } catch (const std::exception&) {
    return errorStep(ProgramError(errors::unknown), failedStepLocation(context));
  }
}

// The error screen, and what the user chose there. An error while it is shown ends the
// program instead of showing the screen again and again.
Step showError(ProgramContext& context, const ProgramError& error, int location) {
  // The location has already been read into the argument, so the record can go; clearing it also
  // releases its hold on the old exception.
  context.failedStep = {};
  try {
    onError(context, error, location);
    return {};
  } catch (const StartNextProgram& next) {
    return {Step::next, ProgramError(0), next, 0};
  } catch (const EndProgram& end) {
    return {Step::end, ProgramError(0), {}, end.status};
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "%s: error %d, then %s\n", context.programName.c_str(), error.number(),
                 failure.what());
    return {Step::end, ProgramError(0), {}, 1};
  }
}

}  // namespace

int runProgram(ProgramContext& context, const MainMenu& mainMenu) {
  // A platform error during start-up becomes the first step, so it gets the error screen like a
  // later one.
  Step step = [&]() -> Step {
    try {
      atStep(context, frameStep::startUp, [&] { startProgram(context); });
      return {};
    } catch (const platform::PlatformError& error) {
      return errorStep(toProgramError(error), frameStep::startUp);
    }
  }();
  for (;;) {
    switch (step.kind) {
      case Step::restart: step = runMainMenu(context, mainMenu); break;
      case Step::error: step = showError(context, step.failure, step.location); break;
      case Step::next:
        // A start that fails with ProgramError has put back the slots and the keys file before it
        // throws, so the menu can run again after the error screen.
        try {
          startNextProgram(context, step.program);
          step = {};
        } catch (const ProgramError& error) {
          step = errorStep(error, frameStep::startingNext);
        }
        break;
      case Step::end: return step.status;
    }
  }
}

}  // namespace qdn
