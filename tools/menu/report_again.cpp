/*
 * Repeats a shelved job, either on the printer or as a PDF drawn by a child process. Both calls
 * return only when the work is over or has failed, and failures of the printer or the renderer
 * leave as PlatformError.
 */
#include "tools/menu/report_again.hpp"

#include <sys/wait.h>

#include <cerrno>
#include <vector>

#include "platform/child_start.hpp"
#include "platform/platform_error.hpp"
#include "platform/printer.hpp"

namespace qdn {

void printAgain(ProgramContext& context, std::string_view bytes) {
  platform::Printer& printer = context.platform.printer;
  int width = printer.lineWidth();
  printer.setLineWidth(0);
  // Puts the old line width back on every way out, including the exceptions below, since the
  // printer is shared with the rest of the program.
  struct Restore {
    platform::Printer& printer;
    int width;
    ~Restore() { printer.setLineWidth(width); }
  } restore{printer, width};
  try {
    printer.write(bytes);
  } catch (const platform::PlatformError&) {
    // The job is closed even after a failed write. A second failure here is swallowed, so that the
    // rethrow below reports the first one.
    try {
      printer.endJob();
    } catch (const platform::PlatformError&) {
    }
    throw;
  }
  // The callback answers whether to go on: true with no key or another key, false once Esc is
  // typed.
  printer.endJob([&context] {
    std::optional<platform::Key> key = context.keyboard().check();
    return !key || *key != platform::Key::typed(platform::keys::escape);
  });
}

// The renderer exits with 100 + errno when it cannot write the PDF.
std::string pdfBeside(const std::string& shelf, const platform::ShelfEntry& entry,
                      const std::string& renderer) {
  std::string program = platform::previewRenderer(renderer);
  std::string print = platform::shelfFile(shelf, entry.stem, "prn");
  std::string pdf = platform::shelfFile(shelf, entry.stem, "pdf");
  std::vector<std::string> words{program, print, pdf};
  // The pointers lead into words, which must stay alive and unchanged until the child is started;
  // the closing null ends the list.
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  platform::ChildStart how;
  how.standard = {platform::ChildStart::nullDevice, platform::ChildStart::nullDevice,
                  platform::ChildStart::nullDevice};
  pid_t child = -1;
  if (int error = platform::startChild(program, argv.data(), how, child); error != 0)
    throw platform::PlatformError(platform::failureFromErrno(error), program, {}, error);
  int status = 0;
  // A signal can interrupt the wait, which is then repeated, as the status is not yet known.
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return pdf;
  // Exit code 102 gives error 2. A code of 100 or less, or an end by a signal, gives 0 and is
  // reported as a device fault.
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  int error = code > 100 ? code - 100 : 0;
  throw platform::PlatformError(
      error != 0 ? platform::failureFromErrno(error) : platform::Failure::deviceFault, pdf, {},
      error);
}

}  // namespace qdn
