#include "preview/output_stream.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string_view>

#include "platform/write_all.hpp"
#include "preview/preview_errors.hpp"

namespace qdn::preview {

namespace {

// Only for a descriptor opened non-blocking (a pipe the caller set so): how long it may take
// nothing before the PDF is given up.
constexpr std::chrono::seconds patience{30};

}  // namespace

cairo_status_t OutputStream::write(void* closure, const unsigned char* data, unsigned int length) {
  auto* out = static_cast<OutputStream*>(closure);
  if (out->error_ == 0)
    out->error_ = platform::writeAll(
        out->fd_, std::string_view(reinterpret_cast<const char*>(data), length), patience);
  return out->error_ == 0 ? CAIRO_STATUS_SUCCESS : CAIRO_STATUS_WRITE_ERROR;
}

void OutputStream::check() const {
  if (error_ != 0) throw OutputFailed(name_, error_);
}

void OutputStream::flush() {
  struct stat status {};
  if (error_ == 0 && ::fstat(fd_, &status) == 0 && S_ISREG(status.st_mode) && ::fsync(fd_) != 0)
    error_ = errno;
  check();
}

}  // namespace qdn::preview
