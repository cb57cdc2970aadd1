/*
 * Builds each exception's message once, at construction, and keeps beside it the parts a caller
 * may want to test.
 */
#include "preview/preview_errors.hpp"

#include <cerrno>
#include <cstring>

namespace qdn::preview {

namespace {

int reportedError(int error) { return error == EDQUOT ? ENOSPC : error; }

}  // namespace

MissingFont::MissingFont(const std::string& family, const std::string& style,
                         const std::string& package)
    : std::runtime_error("the font " + family + " " + style + " is not installed (Debian package " +
                         package + ")"),
      family_(family) {}

InputFailed::InputFailed(const std::string& what, int error)
    : std::runtime_error(what + ": " + std::strerror(error)), error_(error) {}

// Both the text and error() go through reportedError, so they agree: EDQUOT becomes ENOSPC in
// each. InputFailed keeps its errno as given.
OutputFailed::OutputFailed(const std::string& fileName, int error)
    : std::runtime_error("cannot write " + fileName + ": " + std::strerror(reportedError(error))),
      fileName_(fileName),
      error_(reportedError(error)) {}

}  // namespace qdn::preview
