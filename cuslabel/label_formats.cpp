// The label layouts: which names a format joins, how far it cuts the city, and the lines of a
// label or a row of labels through the format's masks.
#include "cuslabel/label_formats.hpp"

#include <algorithm>

#include "frame/numbers.hpp"

namespace qdn::cuslabel {

namespace {

// Trailing blanks are cut first, so a blank second name adds nothing and leaves no dangling " & ".
// "JOHN" with a second name of "MARY      " becomes "JOHN & MARY".
void appendSecondHolder(std::string& names, const LabelFields& fields) {
  std::string_view second = trimmedRight(fields.firstName2);
  if (!second.empty()) names.append(" & ").append(second);
}

// Columns count from 1: column 6 puts five blanks before the text. A column below 1 would turn
// into a huge unsigned count, so callers must pass at least 1.
std::string atColumn(int column, std::string_view text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

// The customer number part of a one-label line: the first character of the store, "-", the
// number in four characters.
std::string storeAndNumberOf(const LabelData& label, bool withNumber) {
  if (!withNumber) return "";
  return formatMask(mask::storeAndNumber, {label.store, label.number});
}

// City, state and zip code of a one-label line.
std::string cityStateZipOf(const LabelData& label) {
  // The city goes in without a mask, so the state's position moves with the city's length. The
  // blank between state and zip code is the last character of the state mask.
  return std::string(label.city) + ", " + formatMask(mask::state, label.state) +
         formatMask(mask::zipCode, label.zipCode);
}

// The six lines of a label: one empty, three with text, two empty.
std::vector<std::string> sixLines(std::string line2, std::string line3, std::string line4) {
  return {"", std::move(line2), std::move(line3), std::move(line4), "", ""};
}

}  // namespace

LabelFormat labelFormatOf(std::string_view entry) {
  double number = textToNumber(entry);
  // The number is compared whole: 2.5 equals none of the cases and falls through to one across.
  if (number == 2) return LabelFormat::twoAcross;
  if (number == 3) return LabelFormat::threeAcross;
  if (number == 4) return LabelFormat::copier;
  if (number == 5) return LabelFormat::plainPaper;
  return LabelFormat::oneAcross;
}

// The fields common to all formats are set first, then the format changes names, last name and
// city. Formats that join the last name into names also empty lastName; the others leave it for
// its own mask.
void fillLabelData(LabelData& label, LabelFormat format, bool condensed,
                   const LabelFields& fields) {
  label.names.assign(trimmedRight(fields.firstName1));
  label.lastName = fields.lastName;
  label.street = fields.street;
  label.city = fields.city;
  label.state = fields.state;
  label.zipCode = fields.zipCode;
  label.store = fields.store;
  label.number = fields.number;
  label.empty = false;
  switch (format) {
    case LabelFormat::oneAcross:
      if (condensed) appendSecondHolder(label.names, fields);
      break;
    case LabelFormat::twoAcross:
      if (condensed) appendSecondHolder(label.names, fields);
      label.names.append(" ").append(fields.lastName);
      label.lastName = {};
      // With a two-character state and a ten-character zip code the city line is 17 + 2 + 2 + 1 +
      // 10 = 32 characters, the width of its mask.
      if (!condensed) label.city = label.city.substr(0, 17);
      break;
    case LabelFormat::threeAcross:
    case LabelFormat::copier:
      // Only the initial fits in normal print: "JOHN" and "SMITH" give "J. SMITH". Neither width
      // prints the second holder in these formats.
      if (!condensed) label.names.assign(fields.firstName1.substr(0, 1)).append(".");
      label.names.append(" ").append(fields.lastName);
      label.lastName = {};
      // The mask is 22 wide: 12 for the city, 5 for ", ", state and blank, which leaves 5 for the
      // zip code.
      if (!condensed) label.city = label.city.substr(0, 12);
      break;
    case LabelFormat::plainPaper: appendSecondHolder(label.names, fields); break;
  }
}

std::vector<std::string> oneAcrossLines(const LabelData& label, bool withNumber) {
  return sixLines(label.names + " " + formatMask(mask::oneAcrossLastName, label.lastName) +
                      storeAndNumberOf(label, withNumber),
                  formatMask(mask::oneAcrossStreet, label.street), cityStateZipOf(label));
}

// The names line needs the most values, three for each label, so the reserve covers every line of
// a row.
AcrossRows::AcrossRows(const AcrossLayout& layout, bool condensed, bool withNumber)
    : across_(static_cast<std::size_t>(layout.across)),
      withNumber_(withNumber),
      names_((condensed ? layout.condensed : layout.normal).names),
      street_((condensed ? layout.condensed : layout.normal).street),
      cityLine_((condensed ? layout.condensed : layout.normal).cityLine) {
  values_.reserve(3 * across_);
}

const std::array<std::string, 6>& AcrossRows::linesOf(std::span<const LabelData> row) {
  auto labelAt = [&](std::size_t i) -> const LabelData& {
    return i < row.size() ? row[i] : empty_;
  };
  values_.clear();
  for (std::size_t i = 0; i < across_; ++i) {
    const LabelData& label = labelAt(i);
    bool numbered = withNumber_ && !label.empty;
    // values_ holds only views, so this text must live in a member until the mask has been filled.
    storeDash_[i].clear();
    if (numbered) storeDash_[i].append(label.store).append("-");
    values_.emplace_back(std::string_view(label.names));
    values_.emplace_back(std::string_view(storeDash_[i]));
    // An empty label still supplies all three values, which keeps the values in step with the
    // mask's fields.
    values_.emplace_back(numbered ? std::string_view(label.number) : std::string_view());
  }
  lines_[1].clear();
  names_.appendTo(lines_[1], values_);
  values_.clear();
  for (std::size_t i = 0; i < across_; ++i)
    values_.emplace_back(std::string_view(labelAt(i).street));
  lines_[2].clear();
  street_.appendTo(lines_[2], values_);
  values_.clear();
  for (std::size_t i = 0; i < across_; ++i) {
    const LabelData& label = labelAt(i);
    cityLines_[i].clear();
    if (!label.empty)
      cityLines_[i]
          .append(label.city)
          .append(", ")
          .append(label.state)
          .append(" ")
          .append(label.zipCode);
    values_.emplace_back(std::string_view(cityLines_[i]));
  }
  lines_[3].clear();
  cityLine_.appendTo(lines_[3], values_);
  return lines_;
}

std::vector<std::string> testPatternLines(const TestPattern& pattern) {
  std::array<std::string, 3> lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::string_view part : pattern.lines[i]) {
      // Unused parts are empty and are skipped, so a one-across pattern gets no trailing gap.
      if (part.empty()) continue;
      if (!lines[i].empty()) lines[i] += pattern.gap;
      lines[i] += part;
    }
  }
  return sixLines(lines[0], lines[1], lines[2]);
}

std::vector<std::string> plainPaperHeadLines(const ReturnAddress& from, bool condensed,
                                             bool correctionLine) {
  int r = plainPaperColumnsOf(condensed).returnAddress;
  std::vector<std::string> lines(21);
  lines.push_back(atColumn(r, from.name));
  lines.push_back(atColumn(r, from.street));
  lines.push_back(atColumn(r, from.cityLine));
  lines.resize(26);
  lines.push_back(correctionLine ? atColumn(r, "ADDRESS CORRECTION REQUESTED") : "");
  lines.resize(30);
  return lines;
}

std::vector<std::string> plainPaperAddressLines(const LabelData& label, bool condensed,
                                                bool withNumber) {
  int a = plainPaperColumnsOf(condensed).customerAddress;
  // The street mask begins with a blank of its own; the other two lines get one here, so all three
  // start at the same column, 27 in normal print.
  return {
      atColumn(a, " " + label.names + " " + formatMask(mask::plainPaperLastName, label.lastName) +
                      storeAndNumberOf(label, withNumber)),
      atColumn(a, formatMask(mask::plainPaperStreet, label.street)),
      atColumn(a, " " + cityStateZipOf(label))};
}

std::vector<std::string> plainPaperPatternAddressLines(bool condensed) {
  int a = plainPaperColumnsOf(condensed).customerAddress;
  std::vector<std::string> lines;
  for (std::string_view line : plainPaperPatternLines) lines.push_back(atColumn(a, line));
  return lines;
}

}  // namespace qdn::cuslabel
