// A record file read and written as records of one layout. Record numbers come from users and
// from other records, so a number below 1 reads as a record of blanks, as one past the end does.
#pragma once

#include <stdexcept>
#include <string>

#include "frame/keys_file.hpp"
#include "platform/record_file.hpp"

namespace qdn {

template <class R>
class LayoutFile {
 public:
  // Closes what is open and opens path by the network rule (created when missing).
  void open(const HandOverState& state, const std::string& path) {
    openShared(state, file_, path, R::length);
  }
  // Opens single-user whatever the network mode.
  void openPlain(const std::string& path) {
    file_.open(path, R::length, platform::Sharing::singleUser);
  }
  void close() { file_.close(); }
  bool isOpen() const { return file_.isOpen(); }

  R read(int number) const { return number < 1 ? R() : R(file_.read(number)); }
  // The same record where it lies in the file's read-ahead window, valid until the file is
  // read or written again (see RecordFile::view).
  typename R::View view(int number) const {
    static const std::string blanks(static_cast<std::size_t>(R::length), ' ');
    return typename R::View(number < 1 ? std::string_view(blanks) : file_.view(number));
  }
  void write(int number, const R& record) {
    if (number < 1) throw std::out_of_range("there is no record " + std::to_string(number));
    file_.write(number, record.bytes());
  }

  platform::RecordFile& file() { return file_; }
  const platform::RecordFile& file() const { return file_; }

 private:
  platform::RecordFile file_;
};

}  // namespace qdn
