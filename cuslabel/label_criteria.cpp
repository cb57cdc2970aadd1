/*
 * Gives the labels their starting criteria and turns the typed store and format into numbers for
 * the form. startLabelProgram has to run before the other lookups mean anything, and it reads the
 * highest customer numbers first because the default customer range ends at one of them. Store 0
 * stands for all stores: chosenStore returns it and highestOfStore answers it with 0.
 */
#include "cuslabel/label_criteria.hpp"

#include "frame/numbers.hpp"
#include "records/customer_pass.hpp"
#include "records/option_lists.hpp"

namespace qdn::cuslabel {

namespace {

// Entries 1 to 34 as the program starts; entry 4 comes from KEYS.FIL.
constexpr std::array<std::string_view, entry::specialPrint + 1> fixedDefaults{
    "",           "N",          "A",          "1",          "",           "Y",
    "Y",          "Y",          "Y",          "Y",          "01-01-2099", "01-01-1980",
    "01-01-2099", "01-01-1980", "01-01-2099", "01-01-1980", "01-01-2099", "01-01-1980",
    "01-01",      "12-31",      "01-01",      "12-31",      "C",          "0",
    "9999",       "0",          "9999",       "0",          "9999.99",    "1",
    "N",          "Y",          "N",          "Y",          "N"};

// Each text is 35 characters long, or 36 with a blank at the end, so on page 2 a new description
// fully covers the old one.
constexpr std::array<std::string_view, formatCount + 1> descriptions{
    "",
    "AVERY, 1 ACROSS, 3.5 x 15/16, #4013",
    "AVERY, 2 ACROSS, 3.5 x 15/16, #4030",
    "AVERY, 3 ACROSS, 2.5 x 15/16, #4144",
    "AVERY, 3 ACROSS, FOR COPIER,  #5351 ",
    "PLAIN PAPER, ONE PER PAGE, 8.5 x 11 "};

}  // namespace

std::array<Text, criteriaCount + 1> defaultCriteria(int highestOfFirstStore) {
  std::array<Text, criteriaCount + 1> criteria{};
  // Entry 4 is copied as an empty text here and filled in on the next line. Index 0 stays unused,
  // so that entry numbers index directly.
  for (std::size_t k = 1; k < fixedDefaults.size(); ++k) criteria[k] = Text(fixedDefaults[k]);
  criteria[entry::lastCustomer] = numberText(static_cast<Number>(highestOfFirstStore));
  for (int k = entry::firstCity; k <= entry::lastCity; ++k) criteria[k] = "Y";
  criteria[entry::negativeBalance] = "N";
  return criteria;
}

std::array<Text, cityCount + 1> cityLabels(const HandOverState& state) {
  std::array<Text, cityCount + 1> labels{};
  for (int c = 1; c <= cityCount; ++c) {
    // Cutting to 15 first keeps the unsigned subtraction below from wrapping round. A name of 6
    // letters gets 9 blanks in front.
    Text name = trimRight(state.optionText[OptionList::cities][c]).substr(0, cityLabelWidth);
    labels[c] = Text(cityLabelWidth - name.size(), ' ') + name;
  }
  return labels;
}

void startLabelProgram(ProgramContext& context, LabelProgram& program) {
  program.highest = highestCustomerNumbers(context.keys);
  program.cityLabel = cityLabels(context.state);
  program.criteria = defaultCriteria(program.highest[firstStore]);
  program.labelsLoaded = false;
  program.page = 1;
  program.field = 1;
}

std::string_view formatDescription(int format) {
  return format >= 1 && format <= formatCount ? descriptions[format] : std::string_view{};
}

int chosenStore(const LabelProgram& program) {
  double store = textToNumber(program.criteria[entry::store]);
  return store >= firstStore && store <= lastStore ? static_cast<int>(store) : 0;
}

int highestOfStore(const LabelProgram& program, int store) {
  // The range test also guards the index into the array.
  return store >= firstStore && store <= lastStore ? program.highest[store] : 0;
}

int chosenFormat(const LabelProgram& program) {
  return static_cast<int>(textToNumber(program.criteria[entry::format]));
}

}  // namespace qdn::cuslabel
