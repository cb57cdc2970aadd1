// What stops a preview: a face it prints with is not installed, the stream cannot be read, or
// the PDF or a PNG page cannot be written. Each names what failed, for a message to the user.
#pragma once

#include <stdexcept>
#include <string>

namespace qdn::preview {

// A font the preview needs is missing; it never prints with a stand-in.
class MissingFont : public std::runtime_error {
 public:
  MissingFont(const std::string& family, const std::string& style, const std::string& package);
  const std::string& family() const { return family_; }

 private:
  std::string family_;
};

class InputFailed : public std::runtime_error {
 public:
  InputFailed(const std::string& what, int error);
  int error() const { return error_; }

 private:
  int error_;
};

// error is the errno of the failed write (EDQUOT told as ENOSPC: the disk is full either way).
class OutputFailed : public std::runtime_error {
 public:
  OutputFailed(const std::string& fileName, int error);
  const std::string& fileName() const { return fileName_; }
  int error() const { return error_; }

 private:
  std::string fileName_;
  int error_;
};

}  // namespace qdn::preview
