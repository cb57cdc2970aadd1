// The hand-over state between two programs travels in a private file (mode 0600, owned by the
// user) whose path is in the environment variable QDN_HANDOVER. The format is versioned and
// checksummed: a truncated, damaged or foreign file is refused with a clear message and left as
// it is. The file holds the settings and the password hash, so it lives no longer than its chain
// of programs: deleted when one ends without handing over, and on the signals that end one.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

#include "frame/hand_over_state.hpp"

namespace qdn {

inline constexpr const char* handOverVariable = "QDN_HANDOVER";

struct HandOverFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The bytes of the state, and back. decode throws HandOverFileError.
std::string encodeHandOverState(const HandOverState& state);
HandOverState decodeHandOverState(std::string_view bytes);
// The CRC-32 that closes the format (the checksum of every byte before it).
std::uint32_t handOverChecksum(std::string_view bytes);

// Writes the file (a temporary beside it, renamed into place), mode 0600. A file that cannot be
// written throws ProgramError (disk full and the like), which the error screen shows.
void writeHandOverFile(const std::string& path, const HandOverState& state);
// Reads and checks the file; refuses one that others may read or write, or that another user
// owns. Throws HandOverFileError.
HandOverState readHandOverFile(const std::string& path);
// A new private file for a chain of programs started without one; returns its path, guarded
// as guardHandOverFile does. Its name holds the user and the process ("qdn-handover-1000-4711-
// x1Yz2a"): this user's files whose process no longer runs are removed first. Throws
// ProgramError when no temporary directory takes it.
std::string createHandOverFile(const HandOverState& state);

// Until the next call, a hang-up, a termination or an interrupt signal deletes the file at path
// before it takes its usual course (the handler from before, or the end of the process); ""
// guards nothing. For the file of a running program, once its terminal is set up.
void guardHandOverFile(const std::string& path);
// For a program that ends without handing the file on: the file is deleted (and no longer
// guarded). "" does nothing.
void deleteHandOverFile(const std::string& path);

}  // namespace qdn
