// A small demo store written by code for the checks, and the helpers that damage it: the
// checks' lines found by mark, file and words.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "look/check_line.hpp"
#include "support/temp_directory.hpp"
#include "tools/demo/demo_store.hpp"

namespace qdn::testing {

inline constexpr const char* demoToday = "12-24-2026";

struct LookStore {
  LookStore() {
    demo::writeDemoStore({.directory = data.prefix(), .today = demoToday});
    data.write("qdn.conf", "data_directory = .\n");
    ::chmod(data.file("qdn.conf").c_str(), 0644);
  }

  look::Store store() const {
    return {data.prefix(),
            data.prefix(),
            std::string(QDN_BINARY_DIR) + "/bin/",
            data.file("qdn.conf"),
            "file:" + data.file("PRINTER.OUT"),
            demoToday};
  }

  std::uintmax_t size(const std::string& name) const {
    return std::filesystem::file_size(data.file(name));
  }
  void cut(const std::string& name, std::uintmax_t bytes) const {
    std::filesystem::resize_file(data.file(name), size(name) - bytes);
  }
  // The bytes at offset replaced by text.
  void patch(const std::string& name, std::size_t offset, const std::string& text) const {
    std::string bytes = data.read(name);
    bytes.replace(offset, text.size(), text);
    data.write(name, bytes);
  }
  // Field f (1..8) of KEYS.FIL record r.
  void setKey(int record, int f, const std::string& value) const {
    std::string text = value;
    text.resize(10, ' ');
    patch("KEYS.FIL", static_cast<std::size_t>((record - 1) * 80 + (f - 1) * 10), text);
  }
  std::string key(int record, int f) const {
    return data.read("KEYS.FIL")
        .substr(static_cast<std::size_t>((record - 1) * 80 + (f - 1) * 10), 10);
  }

  TempDirectory data;
};

// Whether a line has the mark, names the file and holds the words.
inline bool matches(const look::CheckLine& line, look::Mark mark, const std::string& file,
                    const std::string& words) {
  return line.mark == mark && line.file == file &&
         look::lineText(line).find(words) != std::string::npos;
}

inline std::string listed(const look::CheckLines& lines) {
  std::string text;
  for (const look::CheckLine& line : lines) text += look::lineText(line) + "\n";
  return text;
}

}  // namespace qdn::testing
