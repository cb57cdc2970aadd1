// A record is held whole when the file's length reaches its last byte.
#include "platform/held_records.hpp"

#include <sys/stat.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "platform/platform_error.hpp"

namespace qdn::platform {

namespace {

off_t lengthOf(const RecordFile& file) {
  struct stat status {};
  if (::stat(file.path().c_str(), &status) != 0) {
    int error = errno;
    throw PlatformError(failureFromErrno(error), file.path(), {}, error);
  }
  return status.st_size;
}

}  // namespace

bool holdsRecord(const RecordFile& file, int n) {
  if (n < 1 || !file.isOpen()) return false;
  // The product is taken in off_t, as n times the record length could overflow an int. With
  // records of 128 bytes in a file of 300, record 2 ends at 256 and is held, while record 3 would
  // end at 384 and is not.
  return static_cast<off_t>(n) * file.recordLength() <= lengthOf(file);
}

bool writeWithin(RecordFile& file, int n, std::size_t offset, std::string_view bytes) {
  auto length = static_cast<std::size_t>(file.recordLength());
  // The offset is tested first, so the unsigned subtraction cannot wrap around.
  if (offset > length || bytes.size() > length - offset)
    throw std::out_of_range("bytes past the end of record " + std::to_string(n) + " of " +
                            file.path());
  if (!holdsRecord(file, n)) return false;
  file.writeBytes(n, offset, bytes);
  return true;
}

}  // namespace qdn::platform
