// The state of the mailing label program while it runs: the criteria of the form, the city
// labels of page 2, the highest customer numbers of the stores, and whether the sort work file
// holds the customers the criteria select.
#pragma once

#include <array>

#include "frame/program_context.hpp"
#include "platform/directory.hpp"
#include "records/customer_pass.hpp"
#include "records/customer_records.hpp"

namespace qdn::cuslabel {

inline constexpr int criteriaCount = 60;
inline constexpr int cityCount = 25;

// Entries of LabelCriteria with a name of their own.
namespace entry {
inline constexpr int sortOrder = 1, store = 2, firstCustomer = 3, lastCustomer = 4;
inline constexpr int period = 22, format = 29, addressCorrection = 30, customerNumber = 31;
inline constexpr int pauseBetweenGroups = 32, condensedPrint = 33, specialPrint = 34;
inline constexpr int firstCity = 35, lastCity = 59, negativeBalance = 60;
}  // namespace entry

struct LabelProgram {
  std::array<Text, criteriaCount + 1> criteria{};  // LabelCriteria, entries 1..60
  std::array<Text, cityCount + 1> cityLabel{};     // 1..25, right-aligned in 15 characters
  HighestNumbers highest{};                        // highestCustomerNumber of stores 1..4
  bool labelsLoaded = false;
  // SORT.HLD as the last selection left it: another station's run may rewrite a shared sort
  // directory's work file between two printings of the same selection.
  platform::FileStamp workFileStamp;
  int page = 1;   // the page indicator: which page of the form is shown
  int field = 1;  // the entry the cursor is on
  int selectedCount = 0;
  CustomerFiles customers;
};

// Which page of the form comes back after printing.
enum class FormPage { first = 1, second = 2 };

// The Esc action of page 2: selects and sorts when the work file does not hold the criteria's
// customers, then prints. Every way out (done, Esc, no customers) comes back here.
FormPage printCustomerLabels(ProgramContext& context, LabelProgram& program);

// Redraws the value of entry k (1..60) at its place on the form, in its mask.
void displayLabelCriterion(ProgramContext& context, LabelProgram& program, int k);

}  // namespace qdn::cuslabel
