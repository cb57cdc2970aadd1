// A file's bytes mapped read-only into memory: the system brings pages in as they are read and
// may drop them again, so a reader of a large file holds no copy of it. The file must not be
// cut short while mapped (the report shelf's files are only ever renamed or removed, which
// leaves the mapping whole).
#pragma once

#include <string>
#include <string_view>

namespace qdn::platform {

class MappedFile {
 public:
  // Throws PlatformError naming the file when it cannot be opened or mapped, or is not a
  // regular file.
  explicit MappedFile(const std::string& path);
  ~MappedFile();
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;

  std::string_view bytes() const { return {data_, size_}; }

 private:
  const char* data_ = nullptr;
  std::size_t size_ = 0;
};

}  // namespace qdn::platform
