/*
 * Maps a whole regular file in the constructor and unmaps it in the destructor; a mapping outlives
 * its descriptor, so none is kept.
 */
#include "platform/mapped_file.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>

#include <cerrno>

#include "platform/descriptor.hpp"
#include "platform/file_checks.hpp"
#include "platform/platform_error.hpp"

namespace qdn::platform {

MappedFile::MappedFile(const std::string& path) {
  Descriptor file(openRegular(path, O_RDONLY));
  struct stat status {};
  if (::fstat(file.get(), &status) != 0)
    throw PlatformError(failureFromErrno(errno), path, {}, errno);
  size_ = static_cast<std::size_t>(status.st_size);
  // mmap refuses a length of zero, so an empty file stays unmapped and bytes() gives an empty
  // view.
  if (size_ == 0) return;
  void* mapped = ::mmap(nullptr, size_, PROT_READ, MAP_PRIVATE, file.get(), 0);
  if (mapped == MAP_FAILED) throw PlatformError(failureFromErrno(errno), path, {}, errno);
  data_ = static_cast<const char*>(mapped);
}

MappedFile::~MappedFile() {
  if (data_ != nullptr) ::munmap(const_cast<char*>(data_), size_);
}

}  // namespace qdn::platform
