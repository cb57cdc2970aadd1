// CUSLABEL printing to the print preview: the whole program, from page 2 of the form to the
// printed labels, with the scenario's printer passing every job on to a preview printer. A run
// leaves one PDF and last.pdf beside it, and prints the very bytes it prints without the
// preview; a PDF that cannot be written reaches the error screen, naming the PDF.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "cuslabel/label_stock.hpp"
#include "label_scenario.hpp"
#include "platform/printer.hpp"

namespace qdn {
namespace {

using testing::LabelScenario;
using testing::TestCustomer;

const std::string realRenderer = QDN_BINARY_DIR "/bin/prn2pdf";

// Three customers on labels of the default format, the test pattern first.
struct PreviewRun {
  explicit PreviewRun(const std::string& renderer, const std::string& directory = {})
      : previews(directory.empty() ? store.data.file("previews") : directory) {
    std::filesystem::create_directories(store.data.file("previews"));
    printer = platform::makePreviewPrinter({previews, renderer, "cuslabel", {}});
    store.headless.printer.passOn(*printer);
    store.add(1, 7, TestCustomer("SMITH", "JOHN", "1", "62701"))
        .add(1, 12, TestCustomer("GARCIA", "LUIS", "1", "62701"))
        .add(2, 3, TestCustomer("LEE", "AMY", "3", "61602"));
  }
  // Esc twice to page 2 and on to the printing, then the answers: by default Enter at the
  // printer screen, T for the test pattern (Caps Lock is on), then Enter for the labels.
  std::string print(const std::string& answers = "\rt\r") {
    store.keys().type("\x1b\x1b").typeWhenAsked(answers);
    return store.run();
  }
  std::vector<std::string> left() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(store.data.file("previews")))
      names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::string pdf(const std::string& name) const { return store.data.read("previews/" + name); }
  // The row of the screen that holds the text, or "" when none does.
  std::string rowWith(const std::string& text) const {
    for (int r = 1; r <= 25; ++r)
      if (store.row(r).find(text) != std::string::npos) return store.row(r);
    return "";
  }

  LabelScenario store;
  std::string previews;
  std::unique_ptr<platform::Printer> printer;
};

TEST(LabelPreview, ARunLeavesOnePdfAndLastPdf) {
  if (!std::filesystem::exists(realRenderer)) GTEST_SKIP() << "built without the print preview";
  PreviewRun run(realRenderer);
  EXPECT_EQ(run.print(), "waiting");
  EXPECT_EQ(run.store.page(), 2);
  EXPECT_EQ(run.left(), (std::vector<std::string>{"cuslabel-0001.pdf", "last.pdf"}));
  EXPECT_EQ(run.pdf("cuslabel-0001.pdf").substr(0, 5), "%PDF-");
  EXPECT_EQ(run.pdf("last.pdf"), run.pdf("cuslabel-0001.pdf"));
  EXPECT_EQ(run.printer->paper(), cuslabel::labelStock(cuslabel::LabelFormat::oneAcross));
  // The set-up line, the test pattern and three labels: what the printer would print.
  EXPECT_EQ(testing::printedLines(run.store.printed()).size(), 1u + 6u + 3u * 6u);
}

// The renderer answers that the disk is full, or the directory is gone: the error screen
// shows the failure with the PDF's name, and the directory as the device.
TEST(LabelPreview, APdfThatCannotBeWrittenReachesTheErrorScreen) {
  testing::TempDirectory tools;
  std::string full = tools.file("full");
  tools.write("full", "#!/bin/sh\ncat > /dev/null\nexit " + std::to_string(100 + ENOSPC) + "\n");
  ::chmod(full.c_str(), 0755);
  struct Case {
    std::string name;
    std::string directory;
    std::string answers;  // the printer screen's and the start prompt's, up to the failure
    std::string message;
  };
  const Case cases[] = {
      {"disk full", "", "\rt\r", " DISK FULL - cuslabel-0001.pdf "},
      {"no directory", tools.file("gone"), "\r", " PATH NOT FOUND - cuslabel-0001.pdf "},
  };
  for (const Case& c : cases) {
    PreviewRun run(full, c.directory);
    EXPECT_EQ(run.print(c.answers), "waiting") << c.name;
    EXPECT_EQ(run.store.text(1, 7, 18), "  ERROR DETECTED  ") << c.name;
    EXPECT_NE(run.store.row(3).find(c.message), std::string::npos) << c.name << run.store.row(3);
    EXPECT_NE(run.rowWith("ERROR DEVICE:  " + run.previews + " "), "") << c.name;
    EXPECT_EQ(run.left(), std::vector<std::string>{}) << c.name;
  }
}

}  // namespace
}  // namespace qdn
