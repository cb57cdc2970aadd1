// The two pages of the item form as tables: where each of the 34 fields is entered and shown,
// its mask, type, length and range; and the drawing of the fixed texts, the values, the stock
// rows and the totals row from the edit buffer.
#pragma once

#include <span>
#include <string_view>

#include "frame/form_pages.hpp"
#include "frame/program_context.hpp"
#include "records/merchandise_record.hpp"

namespace qdn::merch {

// A field of the form: what the editor takes (its entry is field k of the record, 1..34, its
// column that of the entry box), and how its value is shown.
struct ItemField {
  FormField form;
  int shownAt = 0;  // the column the mask is printed from
  std::string_view mask;
};

inline constexpr int firstPageFields = 15;
inline constexpr int lastField = 34;

std::span<const ItemField> itemFieldsOf(int page);
const ItemField& itemField(int entry);

// Field k's text in the buffer, trailing blanks and all.
Text fieldText(const MerchandiseRecord& item, int entry);
void setFieldText(MerchandiseRecord& item, int entry, std::string_view text);

// The labels of page 1, or the fixed texts of page 2 (period dates included).
void drawPageTexts(ProgramContext& context, int page);
// Field k's value at its place; a stock level's cost or quantity redraws its row and totals.
void drawFieldValue(ProgramContext& context, const MerchandiseRecord& item, int entry);
void drawPageValues(ProgramContext& context, const MerchandiseRecord& item, int page);

// The total cost of the three levels, each rounded to cents first.
Number totalStockCost(const MerchandiseRecord& item);

}  // namespace qdn::merch
