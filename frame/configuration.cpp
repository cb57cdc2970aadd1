// The loaders of the four line-oriented configuration files. Each reads its items one by one
// straight into the members, in the file's fixed order, so a file that ends early leaves the
// members filled up to the last item it held.
#include "frame/configuration.hpp"

#include <functional>
#include <string>

#include "frame/error.hpp"
#include "frame/numbers.hpp"
#include "platform/line_file.hpp"

namespace qdn {

namespace {

using platform::LineItemReader;

Number numberItem(LineItemReader& items) {
  return static_cast<Number>(textToNumber(items.numberText()));
}

// Opens dataDirectory + name and hands its items to the reader; every failure, a missing file
// (53) or one that ends before its last item (62) among them, names that file.
void readItems(const HandOverState& state, const char* name,
               const std::function<void(LineItemReader&)>& read) {
  std::string path = state.dataDirectory + name;
  try {
    LineItemReader items = platform::openLineFile(path);
    read(items);
  } catch (const platform::PlatformError& error) {
    throw ProgramError(errorNumberOf(error.failure()), path);
  }
}

void optionDefaults(HandOverState& state) {
  for (int g = 1; g <= 4; ++g) state.optionText[g][0] = "NONE ASSIGNED";
  auto& methods = state.optionText[8];
  methods[1] = "NOT FOR SALE";
  methods[2] = "FIXED AMOUNT";
  methods[3] = "LOWER DOLLAR AMOUNT";
  methods[4] = "LOWER PERCENTAGE";
}

}  // namespace

void loadConfiguration(HandOverState& state) {
  loadCompany(state);
  loadDaily(state);
  loadPrices(state);
  loadOptions(state);
}

void loadCompany(HandOverState& state) {
  readItems(state, "COMPANY.DTA", [&](LineItemReader& items) {
    for (int i = 1; i <= 125; ++i) state.companyText[i] = items.text();
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 4; ++j) state.companyNumber[i][j] = numberItem(items);
  });
}

void loadDaily(HandOverState& state) {
  readItems(state, "DAILY.DTA", [&](LineItemReader& items) {
    for (int i = 1; i <= 25; ++i) state.dailyText[i] = items.text();
  });
}

void loadPrices(HandOverState& state) {
  readItems(state, "PRICES.DTA", [&](LineItemReader& items) {
    for (auto& block : state.priceTable)
      for (int b = 1; b <= 8; ++b)
        for (int c = 1; c <= 13; ++c)
          for (int d = 1; d <= 4; ++d) block[b][c][d] = numberItem(items);
    for (int b = 1; b <= 3; ++b)
      for (int c = 1; c <= 4; ++c)
        for (int d = 1; d <= 2; ++d) state.priceTableB[b][c][d] = numberItem(items);
  });
}

void loadOptions(HandOverState& state) {
  readItems(state, "OPTIONS.DTA", [&](LineItemReader& items) {
    for (int g = 1; g <= 8; ++g)
      for (int i = 0; i <= 25; ++i) state.optionText[g][i] = items.text();
  });
  optionDefaults(state);
}

}  // namespace qdn
