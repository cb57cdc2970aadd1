// The day's invoice file read on the add screen, with its progress rows, and the question
// asked when the file is not there: another drive, or skip the day. A drive letter is shown as
// the user named it; the file is looked for in the directory the letter stands for.
#include "franlog/day_figures.hpp"

#include <algorithm>
#include <climits>

#include "frame/control_flow.hpp"
#include "frame/dates.hpp"
#include "frame/numbers.hpp"
#include "frame/screen_frame.hpp"
#include "platform/directory.hpp"
#include "records/invoice_validity.hpp"

namespace qdn::franlog {

namespace {

constexpr int readAheadRecords = 128;
constexpr int locationRow = 17, lastLocationColumn = 75;

void showProgressLabels(ProgramContext& context) {
  writeAt(context, 16, 1, "WAIT FOR LOADING", 5);
  writeAt(context, 18, 1, "   DATE NOW PROCESSING: ", 1);
  writeAt(context, 20, 1, "INVOICE NOW PROCESSING: ", 1);
}

void showProgressScreen(ProgramContext& context, std::string_view dateText) {
  showProgressLabels(context);
  writeAt(context, 23, 1, "[Esc] = Abort Processing.    ", 1);
  weekdayName(context.state, context.date, dateText);
  writeAt(context, 18, 25, std::string(dateText) + "   (" + context.date.weekdayText + ")       ",
          1);
}

// Where the file is looked for, and what the user is told it is.
struct InvoiceLocation {
  std::string shown;
  std::string directory;
  bool reachable = true;  // false: a letter with no directory behind it
};

// The location cut from the left so that the row ends by column 75.
std::string fittedLocation(const std::string& location, std::size_t room) {
  if (location.size() <= room) return location;
  return "..." + location.substr(location.size() - (room - 3));
}

void askForDrive(ProgramContext& context, const std::string& path, const std::string& shown) {
  beep(context);
  writeAt(context, 16, 1, std::string(75, ' '), 1);
  writeAt(context, 20, 25, std::string(19, ' '), 1);
  std::string name = path.substr(path.size() < 12 ? 0 : path.size() - 12);
  writeAt(context, locationRow, 1, "THE INVOICE FILE ", 1);
  writeAt(context, locationRow, 18, " " + name + " ", 3);
  std::string lead = " CAN NOT BE LOCATED AT DRIVE ";
  int column = 18 + static_cast<int>(name.size()) + 2;
  std::size_t room = static_cast<std::size_t>(lastLocationColumn - column) - lead.size();
  writeAt(context, locationRow, column, lead + fittedLocation(shown, room) + "!", 1);
  writeAt(context, 18, 1, std::string(79, ' '), 1);
  writeAt(context, 19, 1,
          "Enter the letter of the drive where this file can be found (A-E), or ", 1);
  writeAt(context, 20, 1, "press [S] to skip this date. ", 1);
  writeAt(context, 20, 30, context.state.cursorBlockText, 5);
}

void clearQuestion(ProgramContext& context) {
  writeAt(context, locationRow, 1, std::string(75, ' '), 1);
  writeAt(context, 19, 1, std::string(79, ' '), 1);
  writeAt(context, 20, 1, std::string(79, ' '), 1);
  showProgressLabels(context);
}

enum class Answer { skip, retry };

// The drive question; Esc abandons the day.
Answer missingFile(ProgramContext& context, std::string_view dateText, const std::string& path,
                   InvoiceLocation& location, const DriveDirectories& drives) {
  weekdayName(context.state, context.date, dateText);
  if (context.date.weekdayText == "SUNDAY" && context.state.companyText[20] == "Y")
    return Answer::skip;
  askForDrive(context, path, location.shown);
  for (;;) {
    platform::Key key = context.keyboard().wait();
    if (key.extended()) {
      beep(context);
      continue;
    }
    if (key.character == platform::keys::escape) throw RestartAtMainMenu{};
    if (key.character == 'S') {
      clearQuestion(context);
      return Answer::skip;
    }
    if (key.character >= 'A' && key.character <= 'E') {
      const std::string& directory = drives[static_cast<std::size_t>(key.character - 'A')];
      location.shown = std::string(1, static_cast<char>(key.character)) + ":";
      location.directory = directory.empty() || directory.back() == '/' ? directory
                                                                         : directory + "/";
      location.reachable = !directory.empty() && platform::fileStamp(directory) != platform::FileStamp{};
      clearQuestion(context);
      return Answer::retry;
    }
    beep(context);
  }
}

// Opens the day's file where location says; false when it is not there as an invoice file.
bool openDay(ProgramContext& context, InvoiceFile& file, const InvoiceLocation& location,
             std::string_view dateText, InvoiceFileHeader& header) {
  if (!location.reachable) return false;
  file.openInvoiceFile(context.state, location.directory, dateText);
  header = file.readInvoiceHeader();
  if (hasValidSignature(header)) return true;
  file.close();
  return false;
}

void showInvoiceNumber(ProgramContext& context, int k, int count) {
  writeAt(context, 20, 25,
          " " + std::to_string(k) + " of " + std::to_string(count) + " " + std::string(8, ' '),
          1);
}

void abandonOnEscape(ProgramContext& context) {
  std::optional<platform::Key> key = context.keyboard().check();
  if (key && *key == platform::Key::typed(platform::keys::escape)) throw RestartAtMainMenu{};
}

void readInvoices(ProgramContext& context, InvoiceFile& file, const InvoiceFileHeader& header,
                  DayAccumulators& sums) {
  sums.addHeader(header);
  const int count = invoiceCountOf(header);
  // Invoices the file does not hold whole (a count past its end, a record still being
  // written) are BAD for the run: each is a transaction and nothing is read or written.
  const int held = file.heldInvoiceCount(header);
  for (int k = 1; k <= held; ++k) {
    abandonOnEscape(context);
    showInvoiceNumber(context, k, count);
    InvoiceRecord invoice = file.readInvoice(k);
    bool bad = validateInvoice(file, k, invoice);
    sums.addInvoice(invoice, bad);
  }
  sums.addTransactions(count - held);
}

}  // namespace

DayFigures computeDayFigures(ProgramContext& context, std::string_view dateText,
                             const DriveDirectories& drives) {
  DayAccumulators sums;
  InvoiceLocation location{context.state.dataDirectory, context.state.dataDirectory};
  showProgressScreen(context, dateText);
  InvoiceFile file;
  InvoiceFileHeader header;
  while (!openDay(context, file, location, dateText, header)) {
    std::string path = location.directory + dayFileName("", dateText, ".INV");
    if (missingFile(context, dateText, path, location, drives) == Answer::skip)
      return sums.figures();
  }
  file.file().setReadAhead(readAheadRecords);
  readInvoices(context, file, header, sums);
  return sums.figures();
}

}  // namespace qdn::franlog
