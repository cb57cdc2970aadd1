// A descriptor cairo writes a PDF or a PNG page through. The first failure's errno is kept and
// every later write refused, so a full disk or a read-only target is told as what it is.
#pragma once

#include <cairo.h>

#include <string>
#include <utility>

namespace qdn::preview {

class OutputStream {
 public:
  // name is the file as the user knows it, for messages; fd stays the caller's.
  OutputStream(int fd, std::string name) : fd_(fd), name_(std::move(name)) {}

  // A cairo_write_func_t; closure is the OutputStream.
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length);
  // Throws OutputFailed once a write has failed.
  void check() const;
  // A regular file's bytes onto the disk (where a full disk may show only now), then check.
  void flush();
  const std::string& name() const { return name_; }

 private:
  int fd_;
  std::string name_;
  int error_ = 0;
};

}  // namespace qdn::preview
