// Moments are hours since the calendar's day 0, in double: a day number of some 700,000 times
// 24 leaves the minutes exact.
#include "invregst/item_returns.hpp"

#include <algorithm>

#include "frame/dates.hpp"
#include "frame/edit_mask.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "invregst/item_description.hpp"

namespace qdn::invregst {

namespace {

// Builds the second page's line for an item: who took it back and when, how late it was and what
// was paid. Date and time become one count of hours, so lateness is a plain subtraction that works
// across midnight and month ends. An item still out gets a short line, and its return fields are
// not read.
double momentOf(ProgramContext& context, std::string_view date, std::string_view time,
                char halfOfDay) {
  ClockTime clock = clockHours(context, time, halfOfDay);
  return dayNumberOf(context.state, date) * 24 + clock.hour + clock.minutes / 60;
}

// A character other than A or P gives an empty word here, where the first page shows the character
// itself.
std::string halfOfDayWord(char amPm) {
  if (amPm == 'A') return "AM";
  if (amPm == 'P') return "PM";
  return "";
}

Number amountOf(const ItemReturn& back, const Field<ItemReturnLayout>& field) {
  return static_cast<Number>(back.number(field));
}

}  // namespace

// Turns a 12-hour time into hours from midnight: 12:05 with 'A' gives hour 0, 12:30 with 'P' stays
// 12 and 1:15 with 'P' gives 13. Anything but 'A' counts as afternoon. A text of the wrong shape
// beeps and gives the default ClockTime; a number out of range beeps but is still used.
ClockTime clockHours(ProgramContext& context, std::string_view time, char halfOfDay) {
  const std::string t = trimRight(time);
  const std::size_t colon = t.find(':');
  // A missing colon fails the position test, so the cuts below have a real position to work from.
  const bool shaped = (t.size() == 4 || t.size() == 5) && (colon == 1 || colon == 2) &&
                      t.find(':', colon + 1) == std::string::npos;
  if (!shaped) {
    beep(context);
    return {};
  }
  double hour = textToNumber(std::string_view(t).substr(0, colon));
  double minutes = textToNumber(std::string_view(t).substr(colon + 1));
  if (hour < 1 || hour > 12 || minutes < 0 || minutes > 59) beep(context);
  const bool morning = halfOfDay == 'A';
  if (hour == 12)
    hour = morning ? 0 : 12;
  else if (!morning)
    hour += 12;
  return {hour, minutes};
}

// Due at 6:00 PM and back at 9:30 AM the next day is 15.5 hours. An early return counts as 0, and
// the upper limit keeps the figure within the four digits returnLine has for it. Merchandise
// leaves before its times are read, so they cannot cause a beep.
double hoursLate(ProgramContext& context, const InvoiceItem& item, const ItemReturn& back) {
  if (catalogEntryOf(item.number(item.itemNumber)).catalog == ItemCatalog::merchandise) return 0;
  double returned = momentOf(context, back.view(back.returnDate), back.view(back.returnTime),
                             back.view(back.returnAmPm)[0]);
  double due = momentOf(context, item.view(item.dueDate), item.view(item.dueTime),
                        item.view(item.dueAmPm)[0]);
  return std::clamp(returned - due, 0.0, 9999.0);
}

std::string returnLine(ProgramContext& context, const RegisterProgram& program,
                       const InvoiceRecord& invoice, int j) {
  const InvoiceItem item = invoice.item(j);
  const ItemReturn back = invoice.itemReturn(j);
  const ItemDescription described = describeItem(program.items, item);
  const auto number = static_cast<Number>(item.number(item.itemNumber));
  const std::string shortDescription = described.description.substr(0, 7);
  if (isStillOut(back))
    return formatMask("##### \\   \\ \\     \\ \\               \\",
                      {number, described.shortName, shortDescription, "(STILL OUT)"});
  // The fields add up to the 79 columns of the dashes secondPage prints above them, so a width
  // changed here must be changed there.
  return formatMask(
      "##### \\   \\ \\     \\ ## ## \\   \\ \\   \\ \\\\ #### ###.## ##.## ###.## ###.## ###.##",
      {number, described.shortName, shortDescription,
       static_cast<Number>(back.number(back.returnCashier)),
       static_cast<Number>(back.number(back.returnTerminal)),
       back.view(back.returnDate).substr(0, 5), trimRight(back.view(back.returnTime)),
       halfOfDayWord(back.view(back.returnAmPm)[0]), hoursLate(context, item, back),
       amountOf(back, back.returnFees), amountOf(back, back.returnTax),
       amountOf(back, back.returnCashIn), amountOf(back, back.returnCashOut),
       amountOf(back, back.returnDeposit)});
}

}  // namespace qdn::invregst
