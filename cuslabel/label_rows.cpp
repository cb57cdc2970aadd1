/*
 * Copies the printed address fields of a customer side by side into one fixed character array, and
 * finds that copy again by store and number. The constructor and part work out the same offsets
 * from the field widths, so a row stores none. LabelRows appends rows to a vector and notes each
 * index in a table, which the first add after a clear sets up.
 */
#include "cuslabel/label_rows.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "records/option_lists.hpp"

namespace qdn::cuslabel {

namespace {

// Where each kept field starts in a row's text, the fields side by side.
constexpr std::array<std::size_t, 7> startsOf(
    const std::array<CustomerAddressRecord::Handle, 6>& fields) {
  // Widths of 12, 10 and 10 give starts of 0, 12, 22 and 32; the extra last entry is the total
  // length, where the last field ends.
  std::array<std::size_t, 7> starts{};
  for (std::size_t k = 0; k < fields.size(); ++k)
    starts[k + 1] = starts[k] + static_cast<std::size_t>(fields[k].width);
  return starts;
}

}  // namespace

LabelRow::LabelRow(int store, int customer, const CustomerAddressView& address)
    : store_(store), customer_(customer) {
  static_assert(startsOf(fields)[fields.size()] == textLength);
  char* out = text_.data();
  for (const auto& field : fields) out = std::ranges::copy(address.view(field), out).out;
  if (!isEmptyCell(address) && !address.isBlank(address.cityCode))
    cityItem_ = static_cast<std::int8_t>(optionItemOf(address.number(address.cityCode)));
}

std::string_view LabelRow::part(LabelPart part) const {
  static constexpr std::array<std::size_t, 7> starts = startsOf(fields);
  auto k = static_cast<std::size_t>(part);
  return {text_.data() + starts[k], starts[k + 1] - starts[k]};
}

std::string_view LabelRow::city(const HandOverState& state) const {
  if (cityItem_ < 0) return {};
  return state.optionText[OptionList::cities][static_cast<std::size_t>(cityItem_)];
}

std::size_t LabelRows::placeOf(int store, int customer) {
  // Store 2, customer 5 lands at 1 * 10000 + 5 = 10005.
  return static_cast<std::size_t>(store - firstStore) * (maxCustomerNumber + 1) +
         static_cast<std::size_t>(customer);
}

void LabelRows::clear() {
  rows_.clear();
  rowAt_.clear();
}

void LabelRows::add(int store, int customer, const CustomerAddressView& address) {
  if (store < firstStore || store > lastStore || customer < 0 || customer > maxCustomerNumber)
    throw std::out_of_range("no customer " + std::to_string(store) + "-" +
                            std::to_string(customer) + " to keep");
  // The place of customer 0 one store past the last is the table's size, 40,000 entries.
  if (rowAt_.empty()) rowAt_.assign(placeOf(lastStore + 1, 0), -1);
  std::int32_t& at = rowAt_[placeOf(store, customer)];
  if (at >= 0) {
    // A replaced row keeps its index, so the table entry stays right.
    rows_[static_cast<std::size_t>(at)] = LabelRow(store, customer, address);
    return;
  }
  at = static_cast<std::int32_t>(rows_.size());
  rows_.emplace_back(store, customer, address);
}

const LabelRow* LabelRows::find(int store, int customer) const {
  if (rowAt_.empty() || store < firstStore || store > lastStore || customer < 0 ||
      customer > maxCustomerNumber)
    return nullptr;
  std::int32_t at = rowAt_[placeOf(store, customer)];
  // The pointer holds only until the next clear, or an add that makes the vector grow.
  return at < 0 ? nullptr : &rows_[static_cast<std::size_t>(at)];
}

}  // namespace qdn::cuslabel
