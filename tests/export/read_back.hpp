// The expected side of a read-back: every cell of a sheet as the record readers give it (the
// raw bytes of a text, decoded from code page 437 by the reader; textToNumber of a number; a
// date's text as it stands), written as JSON for tests/export/read_back.py, which reads the
// exported files with Python's csv module and openpyxl and compares.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "export/export_fixture.hpp"
#include "frame/numbers.hpp"
#include "records/option_lists.hpp"
#include "tools/export/export_fields.hpp"

namespace qdn::exporting::testing {

inline std::string hexOf(std::string_view bytes) {
  std::string out;
  char pair[3];
  for (char c : bytes) {
    std::snprintf(pair, sizeof pair, "%02x", static_cast<unsigned char>(c));
    out += pair;
  }
  return out;
}

inline std::string jsonText(std::string_view text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

inline std::string jsonNumber(double value) {
  std::ostringstream out;
  out.precision(17);
  out << value;
  return out.str();
}

inline bool isBlank(std::string_view bytes) { return bytes.find_first_not_of(' ') == bytes.npos; }

// One expected cell as the record readers give it: the raw bytes of a text (decoded from code
// page 437 by the reader's side), textToNumber of a number, the date text as it stands.
inline std::string expectedCell(const HandOverState& state, const FieldSpec& field,
                                std::string_view record) {
  std::string_view bytes =
      record.substr(static_cast<std::size_t>(field.offset), static_cast<std::size_t>(field.width));
  std::string kind = field.kind == FieldKind::text     ? "text"
                     : field.kind == FieldKind::date   ? "date"
                     : field.kind == FieldKind::money  ? "money"
                     : field.kind == FieldKind::count  ? "count"
                     : field.kind == FieldKind::option ? "option"
                                                       : "number";
  std::string cell = "{\"k\":\"" + kind + "\",\"raw\":\"" + hexOf(bytes) + "\"";
  if (!isBlank(bytes) && field.kind != FieldKind::text && field.kind != FieldKind::date)
    cell += ",\"n\":" + jsonNumber(textToNumber(bytes));
  if (field.kind == FieldKind::option)
    cell += ",\"t\":\"" + hexOf(optionEntry(state, field.optionList, textToNumber(bytes))) + "\"";
  return cell + "}";
}

struct Expected {
  std::vector<std::string> header;
  std::vector<std::string> rows;  // JSON arrays

  void addColumns(std::span<const FieldSpec> fields) {
    for (const FieldSpec& field : fields) {
      header.push_back(columnName(field));
      if (field.kind == FieldKind::option) header.push_back(columnName(field) + " text");
    }
  }
  std::string json() const {
    std::string out = "{\"header\":[";
    for (std::size_t i = 0; i < header.size(); ++i) out += (i ? "," : "") + jsonText(header[i]);
    out += "],\"rows\":[";
    for (std::size_t i = 0; i < rows.size(); ++i) out += (i ? ",\n" : "\n") + rows[i];
    return out + "]";
  }
};

inline std::string countCell(int value) {
  return "{\"k\":\"count\",\"raw\":\"\",\"n\":" + std::to_string(value) + "}";
}

// Runs the reader on the two files; its output is the test's message when it fails.
inline void expectReadBack(const DemoExport& demo, const std::string& json, const std::string& csv,
                           const std::string& xlsx) {
  std::string expectedPath = demo.out.file("expected.json");
  std::ofstream(expectedPath) << json;
  std::string command = std::string(QDN_PYTHON3) + " " + std::string(QDN_SOURCE_DIR) +
                        "/tests/export/read_back.py " + expectedPath + " " + csv + " " + xlsx +
                        " 2>&1";
  std::FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string output;
  char buffer[4096];
  while (std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << output;
}

}  // namespace qdn::exporting::testing
