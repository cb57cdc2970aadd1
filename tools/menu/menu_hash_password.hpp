// `menu --hash-password`: how an owner makes the settings line of the item editor's master
// password. The password is one line of input, hashed as the editor will receive it from the
// keyboard: its UTF-8 turned into CP437 codes, at most as many characters as the password dialog
// takes. A password the editor could never be given is refused, not hashed.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

namespace qdn {

inline constexpr std::string_view hashPasswordOption = "--hash-password";
// The password dialog takes no character past the sixteenth.
inline constexpr std::size_t longestMasterPassword = 16;

// The line's characters as CP437 codes. Throws std::invalid_argument for an empty line, one
// longer than the dialog takes, bytes that are no UTF-8, and characters that cannot be typed
// into the dialog (control characters, characters code page 437 lacks).
std::string masterPasswordOfLine(std::string_view line);

// "master_password_hash = " and the hash of the line's password, with a new salt. Throws what
// masterPasswordOfLine throws.
std::string masterPasswordSetting(std::string_view line);

// Reads the first line of in (a CR before its end is dropped) and writes its setting line to
// out; a problem goes to err instead. Returns the exit status: 0, or 2 when nothing was made.
int hashPassword(std::istream& in, std::ostream& out, std::ostream& err);

// hashPassword on the standard streams; from a terminal with a prompt and without echo.
int hashPasswordOnStandardInput();

}  // namespace qdn
