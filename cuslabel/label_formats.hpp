// The five label formats as data and pure layout: the edit masks of every printed line, the
// test patterns the user aligns the label stock with, and functions that turn the texts of one
// label (or one row of labels) into the lines of the printout. Nothing here prints; the caller
// sends the lines, each ending a line on the printer.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "frame/edit_mask.hpp"

namespace qdn::cuslabel {

// Entry 29 of the criteria. Formats 3 and 4 print alike.
enum class LabelFormat {
  oneAcross = 1,
  twoAcross = 2,
  threeAcross = 3,
  copier = 4,
  plainPaper = 5
};

// The format of an entry text; anything but 1 to 5 prints as format 1.
LabelFormat labelFormatOf(std::string_view entry);

namespace mask {
inline constexpr std::string_view oneAcrossLastName = R"(\          \  )";
inline constexpr std::string_view plainPaperLastName = R"(\          \    )";
inline constexpr std::string_view storeAndNumber = R"(!-\  \)";
inline constexpr std::string_view oneAcrossStreet = R"(\                            \)";
inline constexpr std::string_view plainPaperStreet = R"( \                        \)";
inline constexpr std::string_view state = R"(\\ )";
inline constexpr std::string_view zipCode = R"(\        \ )";
}  // namespace mask

// The three printed lines of a row of two or three labels, each one mask for the whole row:
// names, store-and-dash and number of every label; then the streets; then the city lines.
struct RowMasks {
  std::string_view names;
  std::string_view street;
  std::string_view cityLine;
};

// Lines 2 to 4 of a test pattern, each the parts of its labels joined by the gap.
struct TestPattern {
  std::string_view gap;
  std::array<std::array<std::string_view, 3>, 3> lines;
};

struct AcrossLayout {
  int across;
  RowMasks condensed;
  RowMasks normal;
  TestPattern condensedPattern;
  TestPattern normalPattern;
};

inline constexpr AcrossLayout twoAcrossLayout{
    2,
    {R"(\                                  \    \\\  \                 \                                  \    \\\  \)",
     R"(\                            \                                 \                            \)",
     R"(\                                       \                      \                                       \)"},
    {R"(\                     \  \\\  \    \                      \  \\\  \)",
     R"(\                            \     \                            \)",
     R"(\                              \   \                              \)"},
    {"                ",
     {{{"XXXXXXXXXX & XXXXXXXXXX XXXXXXXXXXXX    X-XXXX ",
        "XXXXXXXXXX & XXXXXXXXXX XXXXXXXXXXXX    X-XXXX"},
       {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX                 ", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
       {"XXXXXXXXXXXXXXXXXXXXXXXXX, XX XXXXXXXXXX       ",
        "XXXXXXXXXXXXXXXXXXXXXXXXX, XX XXXXXXXXXX"}}}},
    {"   ",
     {{{"XXXXXXXXXX XXXXXXXXXXXX  X-XXXX ", "XXXXXXXXXX  XXXXXXXXXXXX  X-XXXX"},
       {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX  ", "XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
       {"XXXXXXXXXXXXXXXXX, XX XXXXXXXXXX", "XXXXXXXXXXXXXXXXX, XX XXXXXXXXXX"}}}},
};

inline constexpr AcrossLayout threeAcrossLayout{
    3,
    {R"(     \                     \    \\\  \           \                     \    \\\  \             \                     \  \\\  \)",
     R"(     \                            \              \                            \                \                            \)",
     R"(     \                              \            \                              \              \                              \)"},
    {R"(   \             \  \\\  \   \             \  \\\  \   \             \  \\\  \)",
     R"(   \                    \    \                    \    \                    \ )",
     R"(   \                    \    \                    \    \                    \)"},
    {"       ",
     {{{"     XXXXXXXXXX XXXXXXXXXXXX    X-XXXX  ", "  XXXXXXXXXX XXXXXXXXXXXX    X-XXXX    ",
        "  XXXXXXXXXX XXXXXXXXXXXX  X-XXXX"},
       {"     XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX     ", "  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX       ",
        "  XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
       {"     XXXXXXXXXXXXXXXXX, XX XXXXXXXXXX   ", "  XXXXXXXXXXXXXXXXX, XX XXXXXXXXXX     ",
        "  XXXXXXXXXXXXXXXXX, XX XXXXXXXXXX"}}}},
    {" ",
     {{{"   X. XXXXXXXXXXXX  X-XXXX ", " X. XXXXXXXXXXXX  X-XXXX ", " X. XXXXXXXXXXXX  X-XXXX"},
       {"   XXXXXXXXXXXXXXXXXXXXXX  ", " XXXXXXXXXXXXXXXXXXXXXX  ", " XXXXXXXXXXXXXXXXXXXXXX "},
       {"   XXXXXXXXXXXX, XX XXXXX  ", " XXXXXXXXXXXX, XX XXXXX  ", " XXXXXXXXXXXX, XX XXXXX"}}}},
};

inline constexpr TestPattern oneAcrossCondensedPattern{
    "",
    {{{"XXXXXXXXXX & XXXXXXXXXX XXXXXXXXXXXX  X-XXXX"},
      {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
      {"XXXXXXXXXXXXXXXXXXXXX, XX XXXXXXXXX"}}}};
inline constexpr TestPattern oneAcrossNormalPattern{"",
                                                    {{{"XXXXXXXXX XXXXXXXXXXX  X-XXXX"},
                                                      {"XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX"},
                                                      {"XXXXXXXXXXXXXXX, XX XXXXXXXXXX"}}}};
// The customer's lines of the plain-paper pattern, each at the address column.
inline constexpr std::array<std::string_view, 3> plainPaperPatternLines{
    " XXXXXXXXXX & XXXXXXXXXX XXXXXXXXXXXX    X-XXXX  ", " XXXXXXXXXXXXXXXXXXXXXXXXXXXXXX",
    " XXXXXXXXXXXXXXXXXXXXXXXXX, XX XXXXXXXXXX"};

// Where the plain-paper page puts the return address and the customer's address.
struct PlainPaperColumns {
  int returnAddress;
  int customerAddress;
};
constexpr PlainPaperColumns plainPaperColumnsOf(bool condensed) {
  return condensed ? PlainPaperColumns{6, 56} : PlainPaperColumns{3, 26};
}

// The fields of one customer as read for a label, before a format joins and cuts them: views
// of the customer's address as read for the label and of the caller's texts, which must outlive
// the label's making.
struct LabelFields {
  std::string_view firstName1;
  std::string_view firstName2;
  std::string_view lastName;  // as stored, 12 characters
  std::string_view street;
  std::string_view city;  // as the city list holds it
  std::string_view state;
  std::string_view zipCode;
  std::string_view store;   // storeNumberText when the customer was read
  std::string_view number;  // numberText of the customer number
};

// The texts of one label as the format prints them: the names as the format joins them, the
// rest views of the fields it was made from. An empty label (a place past the last customer)
// prints nothing at all, not even the commas of its city line.
struct LabelData {
  std::string names;
  std::string_view lastName;
  std::string_view street;
  std::string_view city;
  std::string_view state;
  std::string_view zipCode;
  std::string_view store;
  std::string_view number;
  bool empty = false;
};

// The label's texts by the format, written over what label held (its names keep their room, so
// a run that reuses its labels makes no new strings). The label views the fields' texts.
void fillLabelData(LabelData& label, LabelFormat format, bool condensed, const LabelFields& fields);
inline LabelData emptyLabel() { return LabelData{{}, {}, {}, {}, {}, {}, {}, {}, true}; }

// The six lines of a one-across label.
std::vector<std::string> oneAcrossLines(const LabelData& label, bool withNumber);
// Rows of two or three labels through the layout's three masks, read once for a run. The
// lines are built in place of the last row's, so a run of rows makes no new strings.
class AcrossRows {
 public:
  AcrossRows(const AcrossLayout& layout, bool condensed, bool withNumber);
  // The six lines of a row (a short row is filled with empty labels).
  const std::array<std::string, 6>& linesOf(std::span<const LabelData> row);

 private:
  std::size_t across_;
  bool withNumber_;
  EditMask names_, street_, cityLine_;
  LabelData empty_ = emptyLabel();
  std::vector<MaskValue> values_;
  std::array<std::string, 3> storeDash_, cityLines_;
  std::array<std::string, 6> lines_;
};
// The six lines of a test pattern.
std::vector<std::string> testPatternLines(const TestPattern& pattern);

// The return address of the plain-paper page: the first three company lines, the third
// joined with the fourth and fifth.
struct ReturnAddress {
  std::string name;
  std::string street;
  std::string cityLine;
};
// Lines 1 to 30 of a plain-paper page, the return address and the correction line.
std::vector<std::string> plainPaperHeadLines(const ReturnAddress& from, bool condensed,
                                             bool correctionLine);
// Lines 31 to 33: the customer's address.
std::vector<std::string> plainPaperAddressLines(const LabelData& label, bool condensed,
                                                bool withNumber);
std::vector<std::string> plainPaperPatternAddressLines(bool condensed);

}  // namespace qdn::cuslabel
