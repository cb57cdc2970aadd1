// The label layouts: which names a format joins, how far it cuts the city, and the lines of a
// label or a row of labels through the format's masks.
#include "cuslabel/label_formats.hpp"

#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"

namespace qdn::cuslabel {

namespace {

// A text shorter than the length comes back whole.
std::string cut(std::string_view text, std::size_t length) {
  return std::string(text.substr(0, length));
}

// A second name of nothing but blanks adds nothing, not even the " & ".
std::string secondHolder(const LabelFields& fields) {
  std::string second = trimRight(fields.firstName2);
  return second.empty() ? "" : " & " + second;
}

// Columns count from 1, so column 1 adds no blanks. The column must be at least 1, because the
// cast would turn a negative count into a huge one.
std::string atColumn(int column, std::string_view text) {
  return std::string(static_cast<std::size_t>(column - 1), ' ') + std::string(text);
}

// City, state and zip code as one text, as the rows of several labels print them.
std::string cityLineOf(const LabelData& label) {
  // Without this an empty label would still print its comma.
  if (label.empty) return "";
  return label.city + ", " + label.state + " " + label.zipCode;
}

// The customer number part of a one-label line: the first character of the store, "-", the
// number in four characters.
std::string storeAndNumberOf(const LabelData& label, bool withNumber) {
  if (!withNumber) return "";
  return formatMask(mask::storeAndNumber, {label.store, label.number});
}

// City, state and zip code of a one-label line.
std::string cityStateZipOf(const LabelData& label) {
  return label.city + ", " + formatMask(mask::state, label.state) +
         formatMask(mask::zipCode, label.zipCode);
}

// Every label gives exactly three values, in the order names, store with dash, number. Parts that
// are not printed go in as empty texts, since leaving them out would shift the values of the
// labels after them into the wrong places of the mask.
std::vector<MaskValue> namesValuesOf(std::span<const LabelData> row, bool withNumber) {
  std::vector<MaskValue> values;
  values.reserve(3 * row.size());
  for (const LabelData& label : row) {
    bool numbered = withNumber && !label.empty;
    values.emplace_back(label.names);
    values.emplace_back(numbered ? label.store + "-" : std::string());
    values.emplace_back(numbered ? label.number : std::string());
  }
  return values;
}

// Text is here the type of the function that picks a value from a label, and hides the text type
// of that name.
template <class Text>
std::vector<MaskValue> valuesOf(std::span<const LabelData> row, Text text) {
  std::vector<MaskValue> values;
  values.reserve(row.size());
  for (const LabelData& label : row) values.emplace_back(text(label));
  return values;
}

// The six lines of a label: one empty, three with text, two empty.
std::vector<std::string> sixLines(std::string line2, std::string line3, std::string line4) {
  return {"", std::move(line2), std::move(line3), std::move(line4), "", ""};
}

}  // namespace

// Anything other than 2 to 5 falls back to one across, an empty or unreadable entry included.
LabelFormat labelFormatOf(std::string_view entry) {
  double number = textToNumber(entry);
  if (number == 2) return LabelFormat::twoAcross;
  if (number == 3) return LabelFormat::threeAcross;
  if (number == 4) return LabelFormat::copier;
  if (number == 5) return LabelFormat::plainPaper;
  return LabelFormat::oneAcross;
}

// Joins the names as the format wants them. Where the last name moves into names it is cleared as
// well; one across and plain paper keep it apart because their lines put it through a mask of its
// own. For ANN and BOB LEE, two across gives "ANN LEE", or "ANN & BOB LEE" condensed.
LabelData labelDataOf(LabelFormat format, bool condensed, const LabelFields& fields) {
  LabelData label{trimRight(fields.firstName1), fields.lastName, fields.street, fields.city,
                  fields.state, fields.zipCode, fields.store, fields.number};
  switch (format) {
    case LabelFormat::oneAcross:
      if (condensed) label.names += secondHolder(fields);
      break;
    case LabelFormat::twoAcross:
      if (condensed) label.names += secondHolder(fields);
      label.names += " " + fields.lastName;
      label.lastName.clear();
      if (!condensed) label.city = cut(label.city, 17);
      break;
    case LabelFormat::threeAcross:
    case LabelFormat::copier:
      // Normal print has room for the initial only, "A. LEE"; condensed print keeps the whole
      // first name. Neither names the second holder.
      if (!condensed) label.names = cut(fields.firstName1, 1) + ".";
      label.names += " " + fields.lastName;
      label.lastName.clear();
      if (!condensed) label.city = cut(label.city, 12);
      break;
    case LabelFormat::plainPaper:
      label.names += secondHolder(fields);
      break;
  }
  return label;
}

std::vector<std::string> oneAcrossLines(const LabelData& label, bool withNumber) {
  return sixLines(label.names + " " + formatMask(mask::oneAcrossLastName, label.lastName) +
                      storeAndNumberOf(label, withNumber),
                  formatMask(mask::oneAcrossStreet, label.street), cityStateZipOf(label));
}

std::vector<std::string> acrossLines(const AcrossLayout& layout, bool condensed,
                                     std::span<const LabelData> row, bool withNumber) {
  // A short last row is filled up with empty labels; a full row is used as it is.
  std::vector<LabelData> filled;
  // The masks are made for a full row, so two labels in a row of three get one empty label behind
  // them. A longer row is not cut.
  auto across = static_cast<std::size_t>(layout.across);
  if (row.size() < across) {
    filled.assign(row.begin(), row.end());
    filled.resize(across, emptyLabel());
  }
  // An empty vector means the row was already full. The span only points into filled, which
  // therefore has to live until the lines are made.
  std::span<const LabelData> labels = filled.empty() ? row : std::span<const LabelData>(filled);
  const RowMasks& masks = condensed ? layout.condensed : layout.normal;
  auto street = [](const LabelData& label) { return label.street; };
  return sixLines(formatMask(masks.names, namesValuesOf(labels, withNumber)),
                  formatMask(masks.street, valuesOf(labels, street)),
                  formatMask(masks.cityLine, valuesOf(labels, cityLineOf)));
}

// An empty part is skipped together with its gap, so gaps stand only between parts that have text:
// "AA", "" and "BB" give "AA", one gap, "BB".
std::vector<std::string> testPatternLines(const TestPattern& pattern) {
  std::array<std::string, 3> lines;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    for (std::string_view part : pattern.lines[i]) {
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

// The last name is still separate here, as labelDataOf leaves it for plain paper. The first and
// third lines get a blank in front; the street line relies on its mask alone.
std::vector<std::string> plainPaperAddressLines(const LabelData& label, bool condensed,
                                                bool withNumber) {
  int a = plainPaperColumnsOf(condensed).customerAddress;
  return {atColumn(a, " " + label.names + " " +
                          formatMask(mask::plainPaperLastName, label.lastName) +
                          storeAndNumberOf(label, withNumber)),
          atColumn(a, formatMask(mask::plainPaperStreet, label.street)),
          atColumn(a, " " + cityStateZipOf(label))};
}

// Uses the same column as the real address, so the pattern shows where that will be printed.
std::vector<std::string> plainPaperPatternAddressLines(bool condensed) {
  int a = plainPaperColumnsOf(condensed).customerAddress;
  std::vector<std::string> lines;
  for (std::string_view line : plainPaperPatternLines) lines.push_back(atColumn(a, line));
  return lines;
}

}  // namespace qdn::cuslabel
