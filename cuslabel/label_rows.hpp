// What the labels print of each selected customer, kept by the selection pass, which reads
// every address in number order anyway. The printing goes through the customers in sort order,
// from store to store; reading each address again there would cost a read a label. So a
// customer whose address changes or is removed between the selection and the printing is
// printed as selected. The rows are a compact copy of the printed fields: about 90 bytes a
// customer, at most 4 x 9,999 of them (some 3.5 MB for four full stores).
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "records/customer_records.hpp"

namespace qdn::cuslabel {

// The address fields a label prints, in the order a row keeps them.
enum class LabelPart { lastName, firstName1, firstName2, street, state, zipCode };

class LabelRow {
 public:
  LabelRow(int store, int customer, const CustomerAddressRecord& address);

  int store() const { return store_; }
  int customer() const { return customer_; }
  // The field as stored, trailing blanks kept.
  std::string_view part(LabelPart part) const;
  // The city as the label prints it: cityName of the address, but none for a blank code.
  std::string city(const HandOverState& state) const;

 private:
  static constexpr std::array<CustomerAddressRecord::Handle, 6> fields{
      CustomerAddressRecord::lastName,   CustomerAddressRecord::firstName1,
      CustomerAddressRecord::firstName2, CustomerAddressRecord::street,
      CustomerAddressRecord::state,      CustomerAddressRecord::zipCode};
  static constexpr std::size_t textLength = 12 + 10 + 10 + 30 + 2 + 10;

  int store_;
  int customer_;
  float cityCode_ = 0;  // the code as read; a code of one or two characters is exact
  bool hasCity_ = false;
  std::array<char, textLength> text_{};
};

// The rows of one selection, in the order the pass met the customers: by store, then by
// number, so a customer is found by halving.
class LabelRows {
 public:
  void clear() { rows_.clear(); }
  // Customers must come in (store, number) order, as the selection pass meets them.
  void add(int store, int customer, const CustomerAddressRecord& address) {
    rows_.emplace_back(store, customer, address);
  }
  // The row of that customer, or none when the selection did not keep it.
  const LabelRow* find(int store, int customer) const;
  std::size_t size() const { return rows_.size(); }
  // The bytes the rows hold, for the bench's accounting.
  std::size_t bytes() const { return rows_.capacity() * sizeof(LabelRow); }

 private:
  std::vector<LabelRow> rows_;
};

}  // namespace qdn::cuslabel
