// The device sink: a printer device such as /dev/usb/lp0 or /dev/lp0, opened at the first byte
// of a job and closed at its end. The device is never created: a missing one is unavailable.
// It is opened non-blocking, so a printer that stops taking bytes ends in a timeout instead of
// a hung program; where the driver reports the port status, that status names the cause.
#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <utility>

#include "platform/platform_error.hpp"
#include "platform/port_status.hpp"
#include "platform/printer.hpp"
#include "platform/write_all.hpp"

namespace qdn::platform {

static_assert(portPaperOut == LP_POUTPA && portSelected == LP_PSELECD && portNotError == LP_PERRORP);

std::optional<Failure> portStatusFailure(int status) {
  if ((status & portPaperOut) != 0) return Failure::outOfPaper;
  if ((status & portSelected) == 0) return Failure::deviceTimeout;
  if ((status & portNotError) == 0) return Failure::deviceFault;
  return std::nullopt;
}

namespace {

constexpr std::chrono::seconds patience{30};

Failure openFailure(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENXIO:
    case ENODEV:
    case EBUSY: return Failure::deviceUnavailable;
    default: return failureFromErrno(error);
  }
}

class DevicePrinter : public Printer {
 public:
  explicit DevicePrinter(std::string path) : path_(std::move(path)) {}
  ~DevicePrinter() override {
    if (fd_ >= 0) ::close(fd_);
  }
  std::string deviceName() const override { return path_; }

 protected:
  void send(std::string_view bytes) override {
    if (fd_ < 0) open();
    if (int error = writeAll(fd_, bytes, patience); error != 0) {
      Failure failure = statusFailure().value_or(error == ETIMEDOUT ? Failure::deviceTimeout
                                                                    : Failure::deviceFault);
      ::close(std::exchange(fd_, -1));
      fail(failure, error);
    }
  }

  void finishJob() override {
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
  }

 private:
  void open() {
    fd_ = ::open(path_.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
      int error = errno;
      fail(openFailure(error), error);
    }
    if (auto failure = statusFailure()) {
      ::close(std::exchange(fd_, -1));
      fail(*failure, 0);
    }
  }

  // What the port says, on drivers that can tell (others answer the ioctl with an error).
  std::optional<Failure> statusFailure() const {
    int status = 0;
    if (::ioctl(fd_, LPGETSTATUS, &status) != 0) return std::nullopt;
    return portStatusFailure(status);
  }

  [[noreturn]] void fail(Failure failure, int error) const {
    throw PlatformError(failure, path_, path_, error);
  }

  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<Printer> makeDevicePrinter(const std::string& path) {
  return std::make_unique<DevicePrinter>(path);
}

}  // namespace qdn::platform
