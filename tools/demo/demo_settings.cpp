/*
 * Builds the settings text of a demo store and puts it on disk once. The writer claims the file
 * name first and composes the text only when the file is newly its own, then writes until every
 * byte is out. An existing file ends the call early with false; other failures leave as
 * exceptions.
 */
#include "tools/demo/demo_settings.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/descriptor.hpp"
#include "platform/platform_error.hpp"

namespace qdn::demo {

std::string demoSettingsText(const std::string& programDirectory) {
  // Only the program_directory value varies; the other paths are relative, so one text suits any
  // store directory.
  return "# Settings of this station (see qdn.conf(5) or the README). Relative paths are taken\n"
         "# from this directory.\n"
         "data_directory = .\n"
         "sort_directory = .\n"
         "program_directory = " +
         programDirectory +
         "\n"
         "printer = file:PRINTER.OUT\n"
         "# every print job is also kept here, to be read again from the menu (R)\n"
         "report_shelf = reports\n"
         "# the master password of the item editor, as menu --hash-password makes it\n"
         "master_password_hash = pbkdf2-sha256:200000:51444e2064656d6f2073746174696f6e:"
         "cb50619ec91589bf34a43ca66cd89e441ad6235a6ffa63c48271ffa65f5978b6\n"
         "# the levels of the item editor's add, edit and remove (the demo's passwords: OWNER 1,\n"
         "# MANAGER 2, CLERK 3; a lower level number opens a higher one)\n"
         "password_levels = 8=3, 9=2, 10=1\n";
}

bool writeDemoSettings(const std::string& directory, const std::string& programDirectory) {
  const std::string path = directory + "/" + demoSettingsName;
  // O_EXCL makes the existence test and the creation one step, so a file appearing in between is
  // not overwritten.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0 && errno == EEXIST) return false;
  // Reads errno when called, so nothing that may change errno can come between the failing call
  // and this.
  auto failed = [&path] {
    return platform::PlatformError(platform::failureFromErrno(errno), path, {}, errno);
  };
  if (fd < 0) throw failed();
  platform::Descriptor file(fd);
  const std::string text = demoSettingsText(programDirectory);
  for (std::size_t written = 0; written < text.size();) {
    // A write may take fewer bytes than asked: after 300 of 900, the next starts at 300 and asks
    // for 600.
    ssize_t n = ::write(file.get(), text.data() + written, text.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw failed();
    written += static_cast<std::size_t>(n);
  }
  if (!file.close()) throw failed();
  return true;
}

}  // namespace qdn::demo
