// The printing run: one printer job from the set-up codes to the last label. The work file is
// read back in order, one customer at a time, and a row of two or three labels is read whole
// before it is printed. Between groups of equal sort keys the run can hold, as H does.
#include "cuslabel/label_printing.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "cuslabel/label_formats.hpp"
#include "cuslabel/label_steps.hpp"
#include "cuslabel/label_stock.hpp"
#include "frame/control_flow.hpp"
#include "frame/numbers.hpp"
#include "frame/report_frame.hpp"
#include "frame/report_printer.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"

namespace qdn::cuslabel {

namespace {

using platform::Key;

constexpr std::string_view printingHint = "[Esc] = Abort & Exit.      [H] = Hold Print.";
const std::string blankRow(75, ' ');

bool isCharacter(const Key& key, std::uint8_t c) { return !key.extended() && key.character == c; }

void writeCursorBlock(ProgramContext& context) {
  setPair(context, 5);
  context.console().write(context.state.cursorBlockText);
  setPair(context, 1);
}

enum class StartChoice { testPattern, labels };

// "T" for a test pattern, Enter for the labels; Esc leaves the run.
StartChoice askHowToStart(ProgramContext& context) {
  setPair(context, 1);
  writeAt(context, 24, 1, blankRow);
  context.console().locate(15, 1);
  context.console().writeLine("Press [T] to print TEST data - or -");
  context.console().writeLine();
  context.console().write("Press [ENTER] to print CUSTOMER LABELS...");
  writeCursorBlock(context);
  std::optional<StartChoice> choice;
  while (!choice) {
    Key key = context.keyboard().wait();
    if (isCharacter(key, platform::keys::escape)) throw ReportAbandoned{};
    if (isCharacter(key, 'T')) choice = StartChoice::testPattern;
    else if (isCharacter(key, platform::keys::enter)) choice = StartChoice::labels;
    else beep(context);
  }
  writeAt(context, 24, 1, printingHint);
  writeAt(context, 15, 1, blankRow);
  writeAt(context, 17, 1, blankRow);
  return *choice;
}

// The lines of a label, or a row of labels, each ended by CR LF, handed to the printer in one
// piece: a full store prints tens of thousands of them.
void printLines(ProgramContext& context, const std::vector<std::string>& lines) {
  std::size_t length = 0;
  for (const std::string& line : lines) length += line.size() + 2;
  std::string text;
  text.reserve(length);
  for (const std::string& line : lines) text.append(line).append("\r\n");
  printText(context, text);
}

// The work file is read in record order while the labels print: a window of records at a time.
class WorkFileReadAhead {
 public:
  explicit WorkFileReadAhead(ProgramContext& context) : file_(context.sortFile) {
    file_.setReadAhead(512);
  }
  ~WorkFileReadAhead() { file_.setReadAhead(0); }
  WorkFileReadAhead(const WorkFileReadAhead&) = delete;
  WorkFileReadAhead& operator=(const WorkFileReadAhead&) = delete;

 private:
  platform::RecordFile& file_;
};

// What a record of the work file prints. A record that holds no customer any more (removed
// since the selection, or never written) prints blank fields.
LabelFields fieldsOf(const ProgramContext& context, const SortedCustomer& customer) {
  const CustomerAddressRecord blank;
  const CustomerAddressRecord& a = isEmptyCell(customer.address) ? blank : customer.address;
  bool noCity = a.isBlank(a.cityCode);
  bool openStore = customer.entry.store >= firstStore && customer.entry.store <= lastStore;
  return {a.text(a.firstName1),
          a.text(a.firstName2),
          a.text(a.lastName),
          a.text(a.street),
          noCity ? std::string() : cityName(context.state, a),
          a.text(a.state),
          a.text(a.zipCode),
          openStore ? context.state.storeNumberText : std::to_string(customer.entry.store),
          std::to_string(customer.entry.customer)};  // numberText of a whole number
}

ReturnAddress returnAddressOf(const HandOverState& state) {
  const auto& company = state.companyText;
  return {company[1], company[2], trimRight(company[3]) + ", " + company[4] + " " + company[5]};
}

// One run of the chosen format over the work file.
class LabelRun {
 public:
  LabelRun(ProgramContext& context, LabelProgram& program)
      : context_(context), program_(program),
        format_(labelFormatOf(program.criteria[entry::format])),
        condensed_(program.criteria[entry::condensedPrint] == "Y"),
        withNumber_(program.criteria[entry::customerNumber] == "Y"),
        pausesBetweenGroups_(program.criteria[entry::pauseBetweenGroups] == "Y" &&
                             program.criteria[entry::sortOrder] != "N") {}

  void run() {
    while (askHowToStart(context_) == StartChoice::testPattern) printTestPattern();
    printAllLabels();
  }

 private:
  const AcrossLayout* acrossLayout() const {
    switch (format_) {
      case LabelFormat::twoAcross: return &twoAcrossLayout;
      case LabelFormat::threeAcross:
      case LabelFormat::copier: return &threeAcrossLayout;
      default: return nullptr;
    }
  }
  int across() const { return acrossLayout() ? acrossLayout()->across : 1; }

  void printTestPattern() {
    if (format_ == LabelFormat::plainPaper) {
      printPlainPaperHead();
      printLines(context_, plainPaperPatternAddressLines(condensed_));
      printFormFeed(context_);
      return;
    }
    const AcrossLayout* layout = acrossLayout();
    const TestPattern& pattern =
        layout ? (condensed_ ? layout->condensedPattern : layout->normalPattern)
               : (condensed_ ? oneAcrossCondensedPattern : oneAcrossNormalPattern);
    printLines(context_, testPatternLines(pattern));
  }

  void printAllLabels() {
    WorkFileReadAhead readAhead(context_);
    int count = program_.selectedCount;
    for (int first = 1; first <= count; first += across()) {
      if (pausesBetweenGroups_) holdAtNewGroup(first, std::min(first + across() - 1, count));
      std::vector<LabelData> row;
      row.reserve(static_cast<std::size_t>(across()));
      for (int i = first; i < first + across(); ++i) {
        pollPrintKeys(context_);
        row.push_back(i <= count ? labelOf(readSortedCustomer(context_, stores_, i))
                                 : emptyLabel());
      }
      printRow(row);
    }
  }

  // Holds before the labels first..last when one of them starts a new group of sort keys;
  // never before the very first label.
  void holdAtNewGroup(int first, int last) {
    bool newGroup = false;
    for (int i = first; i <= last; ++i) {
      std::string key = readSortEntry(context_, labelSortVariant, i).key;
      newGroup = newGroup || (i > 1 && key != previousKey_);
      previousKey_ = std::move(key);
    }
    if (newGroup) holdPrinting(context_);
  }

  LabelData labelOf(const SortedCustomer& customer) const {
    return labelDataOf(format_, condensed_, fieldsOf(context_, customer));
  }

  void printRow(const std::vector<LabelData>& row) {
    if (const AcrossLayout* layout = acrossLayout()) {
      printLines(context_, acrossLines(*layout, condensed_, row, withNumber_));
    } else if (format_ == LabelFormat::plainPaper) {
      printPlainPaperHead();
      printLines(context_, plainPaperAddressLines(row.front(), condensed_, withNumber_));
      printFormFeed(context_);
    } else {
      printLines(context_, oneAcrossLines(row.front(), withNumber_));
    }
  }

  void printPlainPaperHead() {
    bool correction = program_.criteria[entry::addressCorrection] == "Y";
    ReturnAddress from = returnAddressOf(context_.state);
    printLines(context_, plainPaperHeadLines(from, condensed_, correction));
  }

  ProgramContext& context_;
  LabelProgram& program_;
  LabelFormat format_;
  bool condensed_;
  bool withNumber_;
  bool pausesBetweenGroups_;
  std::string previousKey_;
  StoreFiles stores_;
};

// The one printer job of a run: set-up codes, then the labels or test patterns, all on the
// stock of the format, which the printer is told before the first byte.
void printAll(ProgramContext& context, LabelProgram& program) {
  const auto& criteria = program.criteria;
  context.platform.printer.setPaper(labelStock(labelFormatOf(criteria[entry::format])));
  runPrintJob(context, [&] {
    PrinterSetUp setUp;
    setUp.lineWidth = 132;
    setUp.condensed = criteria[entry::condensedPrint] == "Y";
    setUp.specialPrint = criteria[entry::specialPrint] == "Y";
    setUpPrinter(context, setUp);
    LabelRun(context, program).run();
  });
}

}  // namespace

SortedCustomer readSortedCustomer(ProgramContext& context, StoreFiles& stores, int i) {
  LabelSortRecord entry = labelSortRecordOf(readSortEntry(context, labelSortVariant, i));
  if (entry.store < firstStore || entry.store > lastStore) return {entry, {}};
  return {entry, stores.filesOf(context.state, entry.store).readAddress(entry.customer)};
}

void printLabels(ProgramContext& context, LabelProgram& program) {
  context.report.reportName = "Customer Mailing Lables";
  atStep(context, step::printerCheck, [&] { checkPrinter(context); });
  program.customers.close();
  atStep(context, step::printing, [&] { printAll(context, program); });
}

}  // namespace qdn::cuslabel
