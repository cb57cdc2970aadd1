// The printing run: one printer job from the set-up codes to the last label. The work file is
// read back in order, one customer at a time, each label made from its customer's address read
// just then, and a row of two or three labels is made whole before it is printed. Between groups
// of equal sort keys the run can hold, as H does.
#include "cuslabel/label_printing.hpp"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "cuslabel/label_formats.hpp"
#include "cuslabel/label_steps.hpp"
#include "cuslabel/label_stock.hpp"
#include "frame/control_flow.hpp"
#include "frame/numbers.hpp"
#include "frame/report_frame.hpp"
#include "frame/report_pages.hpp"
#include "frame/report_printer.hpp"
#include "frame/screen_frame.hpp"
#include "frame/step_location.hpp"
#include "records/option_lists.hpp"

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
    if (isCharacter(key, 'T'))
      choice = StartChoice::testPattern;
    else if (isCharacter(key, platform::keys::enter))
      choice = StartChoice::labels;
    else
      beep(context);
  }
  writeAt(context, 24, 1, printingHint);
  writeAt(context, 15, 1, blankRow);
  writeAt(context, 17, 1, blankRow);
  return *choice;
}

// The lines of a label, or a row of labels, each ended by CR LF; they go to the printer some
// 64 KiB at a time, and before a key typed is acted on.
template <class Lines>
void printLines(GatheredPrinterOutput& out, const Lines& lines) {
  for (const std::string& line : lines) out.line(line);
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

// The city a label prints: the city list's entry of the code, none for a blank code or one
// that names no entry.
std::string_view cityOf(const HandOverState& state, const CustomerAddressView& address) {
  if (address.isBlank(address.cityCode)) return {};
  int item = optionItemOf(address.number(address.cityCode));
  if (item < 0) return {};
  return state.optionText[OptionList::cities][static_cast<std::size_t>(item)];
}

// What a label prints of its customer's address, the texts of the run beside it. A record that
// holds no customer (removed since the selection) prints blank fields.
LabelFields fieldsOf(const HandOverState& state, const CustomerAddressView& read,
                     std::string_view store, std::string_view number) {
  static const CustomerAddressRecord blank;
  CustomerAddressView a = isEmptyCell(read) ? blank.asView() : read;
  return {a.view(a.firstName1),
          a.view(a.firstName2),
          a.view(a.lastName),
          a.view(a.street),
          cityOf(state, a),
          a.view(a.state),
          a.view(a.zipCode),
          store,
          number};
}

ReturnAddress returnAddressOf(const HandOverState& state) {
  const auto& company = state.companyText;
  return {company[1], company[2], trimRight(company[3]) + ", " + company[4] + " " + company[5]};
}

// One run of the chosen format over the work file.
class LabelRun {
 public:
  LabelRun(ProgramContext& context, LabelProgram& program)
      : context_(context),
        program_(program),
        format_(labelFormatOf(program.criteria[entry::format])),
        condensed_(program.criteria[entry::condensedPrint] == "Y"),
        withNumber_(program.criteria[entry::customerNumber] == "Y"),
        pausesBetweenGroups_(program.criteria[entry::pauseBetweenGroups] == "Y" &&
                             program.criteria[entry::sortOrder] != "N"),
        out_(context),
        stores_(program.criteria[entry::sortOrder] == "N" ? StoreFiles::Order::byNumber
                                                          : StoreFiles::Order::sorted) {
    if (const AcrossLayout* layout = acrossLayout())
      acrossRows_.emplace(*layout, condensed_, withNumber_);
    labels_.resize(static_cast<std::size_t>(across()));
  }

  void run() {
    while (askHowToStart(context_) == StartChoice::testPattern) {
      printTestPattern();
      out_.flush();
    }
    printAllLabels();
    out_.flush();
  }

 private:
  static constexpr auto keyWidth =
      static_cast<std::size_t>(sortLayoutOf(labelSortVariant).keyWidth);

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
      printLines(out_, plainPaperPatternAddressLines(condensed_));
      out_.formFeed();
      return;
    }
    const AcrossLayout* layout = acrossLayout();
    const TestPattern& pattern =
        layout ? (condensed_ ? layout->condensedPattern : layout->normalPattern)
               : (condensed_ ? oneAcrossCondensedPattern : oneAcrossNormalPattern);
    printLines(out_, testPatternLines(pattern));
  }

  void printAllLabels() {
    WorkFileReadAhead readAhead(context_);
    int count = program_.selectedCount;
    for (int first = 1; first <= count; first += across()) {
      int last = std::min(first + across() - 1, count);
      if (pausesBetweenGroups_) holdAtNewGroup(first, last);
      std::size_t filled = 0;
      for (int i = first; i < first + across(); ++i) {
        out_.pollKeys();
        if (i > last) continue;
        readSortedCustomer(customers_[filled], i);
        fillLabel(labels_[filled], customers_[filled]);
        ++filled;
      }
      printRow(std::span<const LabelData>(labels_.data(), filled));
    }
  }

  // Holds before the labels first..last when one of them starts a new group of sort keys;
  // never before the very first label.
  void holdAtNewGroup(int first, int last) {
    bool newGroup = false;
    for (int i = first; i <= last; ++i) {
      std::string_view key = sortRecordAt(i).substr(0, keyWidth);
      newGroup = newGroup || (i > 1 && key != previousKey_);
      previousKey_.assign(key);
    }
    if (!newGroup) return;
    out_.flush();
    holdPrinting(context_);
  }

  // Work-file record i where the work file's read-ahead holds it.
  std::string_view sortRecordAt(int i) const { return context_.sortFile.view(i); }

  // A label's customer as read for printing: the store and number texts, and the address
  // record, copied out of the file's buffer so that it lasts until its row is printed.
  struct LabelCustomer {
    std::string store, number;
    std::array<char, CustomerAddressRecord::length> address{};
    CustomerAddressView view() const {
      return CustomerAddressView({address.data(), address.size()});
    }
  };

  // Work-file record i, then its customer's address record as it stands now, from the files
  // of the customer's store (opened on the store's first label of the run). A record that
  // names a store outside 1 to 4 prints blank fields.
  void readSortedCustomer(LabelCustomer& customer, int i) {
    CustomerRef ref = customerRefFrom(sortRecordAt(i).substr(keyWidth));
    customer.store = std::to_string(ref.store);
    customer.number = std::to_string(ref.customer);  // numberText of a whole number
    if (ref.store < firstStore || ref.store > lastStore) {
      customer.address.fill(' ');
      return;
    }
    CustomerAddressView address = stores_.addressOf(context_.state, ref.store, ref.customer);
    std::ranges::copy(address.bytes(), customer.address.begin());
  }

  void fillLabel(LabelData& label, const LabelCustomer& customer) {
    fillLabelData(label, format_, condensed_,
                  fieldsOf(context_.state, customer.view(), customer.store, customer.number));
  }

  void printRow(std::span<const LabelData> row) {
    if (acrossRows_) {
      printLines(out_, acrossRows_->linesOf(row));
    } else if (format_ == LabelFormat::plainPaper) {
      printPlainPaperHead();
      printLines(out_, plainPaperAddressLines(row.front(), condensed_, withNumber_));
      out_.formFeed();
    } else {
      printLines(out_, oneAcrossLines(row.front(), withNumber_));
    }
  }

  void printPlainPaperHead() {
    bool correction = program_.criteria[entry::addressCorrection] == "Y";
    ReturnAddress from = returnAddressOf(context_.state);
    printLines(out_, plainPaperHeadLines(from, condensed_, correction));
  }

  ProgramContext& context_;
  LabelProgram& program_;
  LabelFormat format_;
  bool condensed_;
  bool withNumber_;
  bool pausesBetweenGroups_;
  std::string previousKey_;
  GatheredPrinterOutput out_;
  std::optional<AcrossRows> acrossRows_;
  std::vector<LabelData> labels_;           // the row being made, reused from row to row
  std::array<LabelCustomer, 3> customers_;  // and its customers
  StoreFiles stores_;  // the customers' files, each store's opened at its first label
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

void printLabels(ProgramContext& context, LabelProgram& program) {
  context.report.reportName = "Customer Mailing Lables";
  atStep(context, step::printerCheck, [&] { checkPrinter(context); });
  program.customers.close();
  atStep(context, step::printing, [&] { printAll(context, program); });
}

}  // namespace qdn::cuslabel
