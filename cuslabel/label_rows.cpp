#include "cuslabel/label_rows.hpp"

#include <algorithm>
#include <string>

#include "records/option_lists.hpp"

namespace qdn::cuslabel {

namespace {

// Where each kept field starts in a row's text, the fields side by side.
constexpr std::array<std::size_t, 7> startsOf(
    const std::array<CustomerAddressRecord::Handle, 6>& fields) {
  std::array<std::size_t, 7> starts{};
  for (std::size_t k = 0; k < fields.size(); ++k)
    starts[k + 1] = starts[k] + static_cast<std::size_t>(fields[k].width);
  return starts;
}

}  // namespace

LabelRow::LabelRow(int store, int customer, const CustomerAddressRecord& address)
    : store_(store), customer_(customer) {
  static_assert(startsOf(fields)[fields.size()] == textLength);
  char* out = text_.data();
  for (const auto& field : fields) out = std::ranges::copy(address.view(field), out).out;
  hasCity_ = !isEmptyCell(address) && !address.isBlank(address.cityCode);
  cityCode_ = static_cast<float>(address.number(address.cityCode));
}

std::string_view LabelRow::part(LabelPart part) const {
  static constexpr std::array<std::size_t, 7> starts = startsOf(fields);
  auto k = static_cast<std::size_t>(part);
  return {text_.data() + starts[k], starts[k + 1] - starts[k]};
}

std::string LabelRow::city(const HandOverState& state) const {
  return hasCity_ ? optionEntry(state, OptionList::cities, cityCode_) : std::string();
}

const LabelRow* LabelRows::find(int store, int customer) const {
  auto before = [](const LabelRow& row, std::pair<int, int> key) {
    return std::pair(row.store(), row.customer()) < key;
  };
  auto at = std::lower_bound(rows_.begin(), rows_.end(), std::pair(store, customer), before);
  if (at == rows_.end() || at->store() != store || at->customer() != customer) return nullptr;
  return &*at;
}

}  // namespace qdn::cuslabel
