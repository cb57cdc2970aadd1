// The four configuration files, read first by the loaders the menu runs (so a file the menu
// stops at is named as the menu names it), then item by item for values out of their range.
#include <array>
#include <string>

#include "frame/configuration.hpp"
#include "frame/error.hpp"
#include "frame/numbers.hpp"
#include "look/checks.hpp"
#include "look/field_values.hpp"
#include "platform/file_checks.hpp"
#include "platform/line_file.hpp"

namespace qdn::look {

namespace {

using platform::LineItemReader;

struct ConfigurationFile {
  const char* name;
  void (*load)(HandOverState&);
  int texts;    // text items first
  int numbers;  // then numeric items
};

constexpr std::array<ConfigurationFile, 4> files{{
    {"COMPANY.DTA", loadCompany, 125, 20},
    {"DAILY.DTA", loadDaily, 25, 0},
    {"PRICES.DTA", loadPrices, 0, 1688},
    {"OPTIONS.DTA", loadOptions, 208, 0},
}};

// The loader's verdict: "" when it read the file, else why the menu stops at it.
std::string loaderProblem(const Store& store, const ConfigurationFile& file) {
  HandOverState state;
  state.dataDirectory = store.dataDirectory;
  try {
    file.load(state);
    return "";
  } catch (const ProgramError& error) {
    if (error.number() == errors::fileNotFound) return "missing: the menu stops at it";
    if (error.number() == errors::inputPastEnd)
      return "short: it holds fewer than its " + std::to_string(file.texts + file.numbers) +
             " items, the menu stops at it";
    return "cannot be read (error " + std::to_string(error.number()) + ")";
  }
}

void add(CheckLines& lines, Mark mark, const ConfigurationFile& file, int item,
         const std::string& words) {
  lines.push_back({mark, file.name, "item " + std::to_string(item), words});
}

// The numeric items that do not read, and the prices below 0.
void checkNumbers(CheckLines& lines, const ConfigurationFile& file, LineItemReader& items) {
  int first = file.texts + 1;
  for (int item = first; item < first + file.numbers; ++item) {
    std::string text = items.numberText();
    if (!readsAsNumber(text)) {
      add(lines, Mark::fault, file, item, "\"" + text + "\" does not read as a number");
    } else if (file.texts == 0 && textToNumber(text) < 0) {
      add(lines, Mark::fault, file, item, "a price below 0: " + text);
    }
  }
}

// The entries of COMPANY.DTA that programs read with a meaning: the period dates, the opening
// cash, the Sunday flag.
void checkCompanyTexts(CheckLines& lines, const ConfigurationFile& file,
                       const std::array<std::string, 126>& text) {
  for (int k : {67, 68, 69})
    if (!isDateOrBlank(text[static_cast<std::size_t>(k)]))
      add(lines, Mark::fault, file, k,
          "the date of a statistics period is no date: \"" + text[static_cast<std::size_t>(k)] +
              "\"");
  if (!readsAsNumber(text[38]))
    add(lines, Mark::fault, file, 38, "the opening cash does not read: \"" + text[38] + "\"");
  if (text[20] != "Y" && text[20] != "N" && !text[20].empty())
    add(lines, Mark::note, file, 20, "closed on Sundays is neither Y nor N: \"" + text[20] + "\"");
}

CheckLines checkFile(const Store& store, const ConfigurationFile& file) {
  CheckLines lines;
  std::string problem = loaderProblem(store, file);
  if (!problem.empty()) return {{Mark::fault, file.name, "", problem}};
  LineItemReader items(platform::readWholeFile(store.dataDirectory + file.name), file.name);
  std::array<std::string, 126> company{};
  for (int item = 1; item <= file.texts; ++item) {
    std::string text = items.text();
    if (item < static_cast<int>(company.size())) company[static_cast<std::size_t>(item)] = text;
  }
  if (file.numbers > 0) checkNumbers(lines, file, items);
  if (file.numbers > 0 && file.texts > 0) checkCompanyTexts(lines, file, company);
  if (lines.empty())
    lines.push_back(
        {Mark::ok, file.name, "",
         "read as the menu reads it, " + std::to_string(file.texts + file.numbers) + " items"});
  return lines;
}

}  // namespace

CheckLines checkConfiguration(const Store& store) {
  CheckLines lines;
  for (const ConfigurationFile& file : files) {
    CheckLines found = checkFile(store, file);
    lines.insert(lines.end(), found.begin(), found.end());
  }
  return lines;
}

}  // namespace qdn::look
