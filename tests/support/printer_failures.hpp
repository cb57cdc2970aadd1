// What the printer sinks' tests send and how they catch what a sink reports.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/platform_error.hpp"

namespace qdn::testing {

// The failure the action ends with; fails the test when it ends without one.
inline platform::PlatformError failureOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const platform::PlatformError& error) {
    return error;
  }
  ADD_FAILURE() << "no failure";
  return platform::PlatformError(platform::Failure::other, {});
}

// Every byte value, then a line end, the printer's reset and a form feed.
inline std::string allByteValues() {
  std::string bytes;
  for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
  return bytes + "\r\n\x1b@\x0c";
}

}  // namespace qdn::testing
