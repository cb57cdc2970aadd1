// Writing a job to a printer's descriptor: every byte, waiting for room when it is full. On a
// descriptor opened non-blocking the wait is bounded, so a printer that takes nothing for too
// long is reported instead of hanging the program.
#pragma once

#include <chrono>
#include <string_view>

namespace qdn::platform {

// 0 when every byte went out, else the errno of the failure; ETIMEDOUT when no byte could be
// written for `patience`.
int writeAll(int fd, std::string_view bytes, std::chrono::milliseconds patience);

}  // namespace qdn::platform
