// The state of one FRANLOG run beyond the frame's: the day being worked on and how.
#pragma once

#include <string>

#include "records/day_log.hpp"

namespace qdn::franlog {

enum class LogMode { add, edit, remove };

struct LogProgram {
  LogMode mode = LogMode::add;
  std::string date;   // MM-DD-YYYY of the day on the form
  LogValues values{};
  bool changed = false;  // a value was typed in this visit of the form
};

}  // namespace qdn::franlog
