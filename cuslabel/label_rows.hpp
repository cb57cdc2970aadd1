// What the labels print of each selected customer, kept by the selection pass, which reads
// every address in number order anyway. The printing goes through the customers in sort order,
// from store to store; reading each address again there would cost a read a label. So a
// customer whose address changes or is removed between the selection and the printing is
// printed as selected. The rows are a compact copy of the printed fields: 84 bytes a
// customer, at most 4 x 9,999 of them (some 3.5 MB for four full stores).
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "records/customer_records.hpp"

namespace qdn::cuslabel {

// The address fields a label prints, in the order a row keeps them.
enum class LabelPart { lastName, firstName1, firstName2, street, state, zipCode };

class LabelRow {
 public:
  LabelRow(int store, int customer, const CustomerAddressView& address);

  int store() const { return store_; }
  int customer() const { return customer_; }
  // The field as stored, trailing blanks kept.
  std::string_view part(LabelPart part) const;
  // The city as the label prints it: cityName of the address, but none for a blank code.
  std::string_view city(const HandOverState& state) const;

 private:
  static constexpr std::array<CustomerAddressRecord::Handle, 6> fields{
      CustomerAddressRecord::lastName,   CustomerAddressRecord::firstName1,
      CustomerAddressRecord::firstName2, CustomerAddressRecord::street,
      CustomerAddressRecord::state,      CustomerAddressRecord::zipCode};
  static constexpr std::size_t textLength = 12 + 10 + 10 + 30 + 2 + 10;

  int store_;
  int customer_;
  std::int8_t cityItem_ = -1;  // the entry of the city list the code names, -1 for none
  std::array<char, textLength> text_{};
};

// The rows of one selection, and where each customer's row is: a table of every store and
// number (160 KB), so a label finds its row in one look.
class LabelRows {
 public:
  void clear();
  // Room for this many rows at once (the customers a pass may select): a pass then never
  // moves the rows it has, and room it does not fill is never touched.
  void reserve(std::size_t rows) { rows_.reserve(rows); }
  // Store 1..4, customer 0..9999; a customer added again replaces its row.
  void add(int store, int customer, const CustomerAddressView& address);
  // The row of that customer, or none when the selection did not keep it.
  const LabelRow* find(int store, int customer) const;
  std::size_t size() const { return rows_.size(); }

 private:
  static std::size_t placeOf(int store, int customer);

  std::vector<LabelRow> rows_;
  std::vector<std::int32_t> rowAt_;  // by placeOf: the row's index, -1 for none
};

}  // namespace qdn::cuslabel
