// The 40 figures of a franchise day log, by line, with their labels and kinds.
// FOR THE LEAD: a stop-gap of the exporter's own. The day log's reader and its field table are
// moving into records/; when they land, switch log_export.cpp to that table and drop this one.
#pragma once

#include <array>
#include <string_view>

#include "records/record_layout.hpp"

namespace qdn::exporting {

struct LogField {
  std::string_view label;
  FieldKind kind;
};

inline constexpr int logLineCount = 50;  // a log of fewer lines is no log

// Line i (1..40) is entry i - 1.
extern const std::array<LogField, 40> logFields;

}  // namespace qdn::exporting
