// preview_check STREAM PDF: whether the PDF shows the print STREAM, by the text and the
// geometry checks of the preview's tests. Exit status 0 when both pass; else 1 and the problems
// on standard error (2 for bad arguments or an unreadable stream).
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "preview/check/pdf_checks.hpp"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: preview_check STREAM PDF\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "preview_check: cannot read %s\n", argv[1]);
    return 2;
  }
  std::string stream{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  auto problems = qdn::testing::previewProblems(stream, argv[2]);
  for (const std::string& problem : problems)
    std::fprintf(stderr, "preview_check: %s\n", problem.c_str());
  return problems.empty() ? 0 : 1;
}
