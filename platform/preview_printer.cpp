// The preview sink: each job becomes a PDF of the pages the printer would print. The job's
// bytes are spooled, unchanged, to a temporary file of the preview directory; at the end of the
// job the renderer (prn2pdf) draws them, reading the spool on its standard input and writing a
// temporary PDF beside it on its standard output, so it opens no name of its own. A PDF that
// got through is linked as PROGRAM-NNNN.pdf under the next free number, then renamed over
// last.pdf: link refuses a name another station took meanwhile, and the rename puts the new
// last.pdf in place at once. A failure anywhere leaves no temporary behind and is a
// PlatformError naming the PDF, never a job taken as printed.
//
// The renderer's exit status 100 + errno says why the PDF could not be written; any other
// failure is a device fault, told with the first line the renderer wrote on its standard error.
#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/child_start.hpp"
#include "platform/descriptor.hpp"
#include "platform/directory.hpp"
#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"
#include "platform/printer.hpp"
#include "platform/write_all.hpp"

namespace qdn::platform {

namespace {

using Clock = std::chrono::steady_clock;

// The spool is a regular file, opened blocking: a write never waits for room.
constexpr std::chrono::seconds patience{30};
// A render shorter than this never asks endJob's caller, so keys typed ahead survive it.
constexpr std::chrono::seconds unnoticed{1};
constexpr int waitStep = 10;  // milliseconds
// The renderer reports a failure with status 100 + errno.
constexpr int outputFailure = 100;
// The most of the renderer's message that is kept: one line, for a person.
constexpr std::size_t messageCap = 160;

// A name fit for a file: letters, digits, "-" and "_" only, so that no program name can
// lead the PDF anywhere but into the preview directory.
std::string fileNamePart(const std::string& name) {
  std::string part;
  for (char c : name) {
    bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                 c == '-' || c == '_';
    part += plain ? c : '_';
  }
  return part.empty() ? "print" : part;
}

std::string defaultProgramName() {
  std::string path = executablePath();
  return path.substr(path.rfind('/') + 1);
}

// Inches as the renderer reads them: the shortest text that gives the same number back.
std::string inches(double value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value).ptr;
  return std::string(text, end);
}

// W,H,ACROSS,HPITCH,VPITCH,ROWS,LEFT,TOP of a label stock.
std::string stockText(const LabelStock& stock) {
  return inches(stock.width) + "," + inches(stock.height) + "," + std::to_string(stock.across) +
         "," + inches(stock.horizontalPitch) + "," + inches(stock.verticalPitch) + "," +
         std::to_string(stock.rowsPerPage) + "," + inches(stock.left) + "," + inches(stock.top);
}

// Standard input to standard output, on the job's paper, the carriage where the station says.
std::vector<std::string> rendererArguments(const std::string& renderer, const Paper& paper,
                                           const PreviewCalibration& calibration) {
  std::vector<std::string> arguments{renderer, "-", "-"};
  if (paper.labels) arguments.insert(arguments.end(), {"--paper", stockText(*paper.labels)});
  arguments.insert(arguments.end(), {"--left-margin", inches(calibration.leftMargin),
                                     "--top-of-form", inches(calibration.topOfForm)});
  return arguments;
}

// The renderer must be there to run, and nobody else may have put it there.
std::string checkedRenderer(const std::string& given) {
  std::string renderer = given.empty() ? executableDirectory() + "prn2pdf" : given;
  struct stat status {};
  bool runnable = ::stat(renderer.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
                  ::access(renderer.c_str(), X_OK) == 0;
  if (!runnable && given.empty())
    throw std::invalid_argument("this build has no print preview: prn2pdf is not beside the "
                                "program (" + renderer + ")");
  if (!runnable) throw std::invalid_argument("the print preview cannot run " + renderer);
  try {
    checkTrusted(renderer);
  } catch (const PlatformError& refused) {
    throw std::invalid_argument(std::string("the print preview is not run: ") + refused.what());
  }
  return renderer;
}

// A device fault with what the renderer said about it.
class RenderingFailed : public PlatformError {
 public:
  RenderingFailed(std::string fileName, const std::string& device, const std::string& message)
      : PlatformError(Failure::deviceFault, std::move(fileName), device),
        message_(device + ": " + message) {}
  const char* what() const noexcept override { return message_.c_str(); }

 private:
  std::string message_;
};

// A file of the directory that is removed again unless it is kept.
class TemporaryName {
 public:
  explicit TemporaryName(std::string path) : path_(std::move(path)) {}
  ~TemporaryName() {
    if (!path_.empty()) ::unlink(path_.c_str());
  }
  TemporaryName(const TemporaryName&) = delete;
  TemporaryName& operator=(const TemporaryName&) = delete;
  const std::string& path() const { return path_; }
  void keep() { path_.clear(); }

 private:
  std::string path_;
};

// The highest NNNN of PROGRAM-NNNN.pdf in the directory; errno when it cannot be read.
int highestNumber(const std::string& directory, const std::string& program, int& error) {
  std::unique_ptr<DIR, int (*)(DIR*)> listing(::opendir(directory.c_str()), ::closedir);
  if (!listing) {
    error = errno;
    return 0;
  }
  int highest = 0;
  std::string prefix = program + "-";
  while (const dirent* entry = ::readdir(listing.get())) {
    std::string_view name = entry->d_name;
    if (name.size() <= prefix.size() + 4 || !name.starts_with(prefix) || !name.ends_with(".pdf"))
      continue;
    std::string_view digits = name.substr(prefix.size(), name.size() - prefix.size() - 4);
    int number = 0;
    auto [end, failed] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    if (failed == std::errc() && end == digits.data() + digits.size() && number > highest)
      highest = number;
  }
  return highest;
}

class PreviewPrinter : public Printer {
 public:
  explicit PreviewPrinter(const PreviewOptions& options)
      : directory_(options.directory),
        renderer_(checkedRenderer(options.renderer)),
        program_(fileNamePart(options.programName.empty() ? defaultProgramName()
                                                          : options.programName)),
        calibration_(options.calibration) {
    if (directory_.empty()) throw std::invalid_argument("the print preview needs a directory");
  }
  ~PreviewPrinter() override {
    if (spool_ >= 0) ::close(spool_);
  }
  std::string deviceName() const override { return directory_; }

 protected:
  void send(std::string_view bytes) override {
    if (spool_ < 0) startSpool();
    if (int error = writeAll(spool_, bytes, patience); error != 0) {
      ::close(std::exchange(spool_, -1));
      fail(failureFromErrno(error), error);
    }
  }

  void finishJob() override {
    if (spool_ < 0) return;
    Descriptor spool(std::exchange(spool_, -1));
    publish(render(spool.get()));
  }

 private:
  std::string path(const std::string& name) const { return directory_ + "/" + name; }
  std::string pdfName() const {
    char number[16];
    std::snprintf(number, sizeof number, "-%04d.pdf", next_);
    return program_ + number;
  }
  [[noreturn]] void fail(Failure failure, int error) const {
    throw PlatformError(failure, pdfName(), deviceName(), error);
  }
  [[noreturn]] void failFromErrno(int error) const {
    fail(error == ENOENT ? Failure::pathNotFound : failureFromErrno(error), error);
  }

  void findNextNumber();
  void startSpool();
  int temporaryFile(const char* suffix, std::string& name) const;
  std::unique_ptr<TemporaryName> render(int spool);
  pid_t startRenderer(int spool, int pdf, int messages) const;
  void awaitRenderer(pid_t renderer, int messages);
  void publish(std::unique_ptr<TemporaryName> pdf);

  std::string directory_;
  std::string renderer_;
  std::string program_;
  PreviewCalibration calibration_;
  int next_ = 0;    // the number the next PDF is given; 0 before the directory was looked at
  int spool_ = -1;  // the job's bytes, from its first byte to its end
};

// Past the highest number in the directory: another station, or an earlier run, may have
// printed there.
void PreviewPrinter::findNextNumber() {
  int error = 0;
  int highest = highestNumber(directory_, program_, error);
  next_ = std::max(next_, highest + 1);
  if (error != 0) failFromErrno(error);
}

// The spool has no name once it is open: nothing of it outlives the job, however it ends.
void PreviewPrinter::startSpool() {
  findNextNumber();
  std::string name;
  int fd = temporaryFile(".prn", name);
  ::unlink(name.c_str());
  spool_ = fd;
}

// A new file DIRECTORY/.PROGRAM-XXXXXX<suffix>, hidden from a listing of the PDFs.
int PreviewPrinter::temporaryFile(const char* suffix, std::string& name) const {
  name = path("." + program_ + "-XXXXXX" + suffix);
  int fd = ::mkostemps(name.data(), static_cast<int>(std::char_traits<char>::length(suffix)),
                       O_CLOEXEC);
  if (fd < 0) failFromErrno(errno);
  return fd;
}

std::unique_ptr<TemporaryName> PreviewPrinter::render(int spool) {
  if (::lseek(spool, 0, SEEK_SET) != 0) failFromErrno(errno);
  std::string name;
  Descriptor pdf(temporaryFile(".pdf", name));
  auto temporary = std::make_unique<TemporaryName>(name);
  ::fchmod(pdf.get(), 0644);  // for whoever looks at the previews, as a printout would be
  int ends[2];
  if (::pipe2(ends, O_CLOEXEC) != 0) failFromErrno(errno);
  Descriptor messages(ends[0]);
  pid_t renderer;
  {
    Descriptor writeEnd(ends[1]);
    renderer = startRenderer(spool, pdf.get(), writeEnd.get());
  }
  awaitRenderer(renderer, messages.get());
  // A file system may report a failed write only now (a full disk on a network share).
  if (!pdf.close()) failFromErrno(errno);
  return temporary;
}

// A fixed argument list: no shell between the sink and the renderer.
pid_t PreviewPrinter::startRenderer(int spool, int pdf, int messages) const {
  std::vector<std::string> arguments = rendererArguments(renderer_, paper(), calibration_);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  ChildStart how;
  how.standard = {spool, pdf, messages};
  pid_t renderer = -1;
  if (int error = startChild(renderer_, argv.data(), how, renderer); error != 0)
    fail(Failure::deviceUnavailable, error);
  return renderer;
}

// Reads what the renderer says until it closes its standard error, then collects it. Once
// the render has taken long enough to be seen, the caller of endJob may give it up between
// steps: the renderer is stopped and the job is a timeout.
void PreviewPrinter::awaitRenderer(pid_t renderer, int messages) {
  auto askFrom = Clock::now() + unnoticed;
  std::string message;
  for (bool open = true; open;) {
    pollfd wait{messages, POLLIN, 0};
    int ready = ::poll(&wait, 1, waitStep);
    if (ready > 0) {
      char chunk[512];
      ssize_t length = ::read(messages, chunk, sizeof chunk);
      open = length > 0 || (length < 0 && errno == EINTR);
      if (length > 0 && message.size() < messageCap)
        message.append(chunk, static_cast<std::size_t>(length));
    }
    if (open && Clock::now() >= askFrom && !keepWaiting()) {
      ::kill(renderer, SIGKILL);
      ::waitpid(renderer, nullptr, 0);
      fail(Failure::deviceTimeout, ETIMEDOUT);
    }
  }
  int status = 0;
  while (::waitpid(renderer, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 0) return;
  int code = WIFEXITED(status) ? WEXITSTATUS(status) : 0;
  if (code > outputFailure) fail(failureFromErrno(code - outputFailure), code - outputFailure);
  message = message.substr(0, std::min(message.find('\n'), messageCap));
  if (message.empty()) message = renderer_ + (code != 0 ? " failed" : " was stopped");
  throw RenderingFailed(pdfName(), deviceName(), message);
}

// The next free number, taken with link, which never replaces: a name another station took
// since the directory was looked at sends this one on to the next.
void PreviewPrinter::publish(std::unique_ptr<TemporaryName> pdf) {
  for (;;) {
    if (::link(pdf->path().c_str(), path(pdfName()).c_str()) == 0) break;
    if (errno != EEXIST) failFromErrno(errno);
    ++next_;
    findNextNumber();
  }
  ++next_;
  if (::rename(pdf->path().c_str(), path("last.pdf").c_str()) != 0) {
    int error = errno;
    throw PlatformError(failureFromErrno(error), "last.pdf", deviceName(), error);
  }
  pdf->keep();
}

}  // namespace

std::string previewRenderer(const std::string& given) { return checkedRenderer(given); }

std::unique_ptr<Printer> makePreviewPrinter(const PreviewOptions& options) {
  return std::make_unique<PreviewPrinter>(options);
}

}  // namespace qdn::platform
