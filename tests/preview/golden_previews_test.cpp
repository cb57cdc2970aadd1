// Every golden printout of the programs, drawn into a PDF: its text and its geometry read back
// agree with the reference reading of the stream. Label printouts are drawn on the stock of
// their format, as the preview printer would be loaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "cuslabel/label_stock.hpp"
#include "preview/check/pdf_checks.hpp"
#include "preview_files.hpp"

namespace qdn::testing {
namespace {

namespace fs = std::filesystem;

std::vector<std::string> goldenPrintouts() {
  std::vector<std::string> files;
  for (const char* program : {"cuslabel", "cusstats", "invregst", "listings"})
    for (const auto& entry :
         fs::directory_iterator(fs::path(QDN_SOURCE_DIR) / "tests/golden" / program))
      if (entry.path().extension() == ".print")
        files.push_back(std::string(program) + "/" + entry.path().stem().string());
  std::sort(files.begin(), files.end());
  return files;
}

// cuslabel/formatN-...: the stock of format N; anything else prints on plain paper.
platform::Paper paperOf(const std::string& name) {
  std::string prefix = "cuslabel/format";
  if (name.rfind(prefix, 0) != 0) return {};
  return cuslabel::labelStock(static_cast<cuslabel::LabelFormat>(name[prefix.size()] - '0'));
}

class GoldenPreview : public ::testing::TestWithParam<std::string> {};

TEST_P(GoldenPreview, ShowsTheStreamsTextWhereTheStreamPutsIt) {
  TempDirectory directory;
  std::string name = GetParam();
  std::string stream = fileBytes(std::string(QDN_SOURCE_DIR) + "/tests/golden/" + name + ".print");
  ASSERT_FALSE(stream.empty()) << name;
  std::string pdf = renderedPdf(directory, "golden", stream, paperOf(name));
  EXPECT_EQ(joined(previewProblems(stream, pdf)), "") << name;
}

std::string caseName(const ::testing::TestParamInfo<std::string>& printout) {
  std::string name = printout.param;
  std::replace_if(
      name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); },
      '_');
  return name;
}

INSTANTIATE_TEST_SUITE_P(Printouts, GoldenPreview, ::testing::ValuesIn(goldenPrintouts()),
                         caseName);

}  // namespace
}  // namespace qdn::testing
