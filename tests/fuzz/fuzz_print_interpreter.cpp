// Feeds any bytes to the printer's reading of them, in one piece and again split in two at a
// point the first byte chooses, and checks that the split changes nothing and that what is
// handed on is bounded by the bytes: a page at most for each byte and one more, no more
// characters than printable bytes, and every cell on the carriage and on the form.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/print_pages.hpp"

namespace {

using qdn::platform::PrintGeometry;
using qdn::platform::PrintInterpreter;
using qdn::platform::PrintPage;
using qdn::platform::PrintRun;

void require(bool condition) {
  if (!condition) __builtin_trap();
}

bool sameRun(const PrintRun& a, const PrintRun& b) {
  return a.x == b.x && a.top == b.top && a.baseline == b.baseline && a.pitch == b.pitch &&
         a.spacing == b.spacing && a.condensed == b.condensed && a.doubleWidth == b.doubleWidth &&
         a.underline == b.underline && a.bold == b.bold && a.line == b.line &&
         a.column == b.column && a.text == b.text;
}

std::vector<PrintPage> pagesOf(const std::vector<std::string_view>& pieces) {
  std::vector<PrintPage> pages;
  PrintInterpreter interpreter([&pages](const PrintPage& page) { pages.push_back(page); });
  for (std::string_view piece : pieces) interpreter.feed(piece);
  interpreter.finish();
  require(interpreter.pagesHandedOn() == static_cast<int>(pages.size()));
  return pages;
}

// The last line that fits on the form lies one line of the closest spacing above its end.
void requireOnThePage(const PrintRun& run, const PrintGeometry& geometry) {
  constexpr double slack = 0.001;
  require(!run.text.empty());
  require(run.x >= geometry.leftMargin);
  double end = run.x + run.pitch * static_cast<double>(run.text.size());
  require(end <= geometry.leftMargin + geometry.carriage + slack);
  require(run.top >= geometry.topOfForm);
  require(run.top + qdn::platform::spacing8 <= geometry.topOfForm + geometry.pageLength + slack);
  for (char c : run.text) require(static_cast<unsigned char>(c) >= 32 && c != 127);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::size_t split = size == 0 ? 0 : data[0] * size / 256;
  std::vector<PrintPage> whole = pagesOf({bytes});
  std::vector<PrintPage> halves = pagesOf({bytes.substr(0, split), bytes.substr(split)});

  require(!whole.empty() && whole.size() <= size + 1);
  require(halves.size() == whole.size());
  std::size_t printable = 0;
  for (char c : bytes) printable += static_cast<unsigned char>(c) >= 32 && c != 127;
  std::size_t printed = 0;
  const PrintGeometry geometry;
  for (std::size_t p = 0; p < whole.size(); ++p) {
    require(whole[p].number == static_cast<int>(p) + 1);
    require(halves[p].runs.size() == whole[p].runs.size());
    for (std::size_t r = 0; r < whole[p].runs.size(); ++r) {
      const PrintRun& run = whole[p].runs[r];
      require(sameRun(run, halves[p].runs[r]));
      requireOnThePage(run, geometry);
      printed += run.text.size();
    }
  }
  require(printed <= printable);
  return 0;
}
