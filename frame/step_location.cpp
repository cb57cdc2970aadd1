/*
 * Keeps each error tied to the first step that notes it, so outer steps rethrowing the same
 * exception object leave the innermost location in place.
 */
#include "frame/step_location.hpp"

namespace qdn {

void noteFailedStep(ProgramContext& context, int location) {
  std::exception_ptr error = std::current_exception();
  if (context.failedStep.error == error) return;
  context.failedStep = {error, location};
}

int failedStepLocation(const ProgramContext& context) {
  std::exception_ptr error = std::current_exception();
  if (error && context.failedStep.error == error) return context.failedStep.location;
  return context.location;
}

}  // namespace qdn
