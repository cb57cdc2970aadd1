// A program run without a shell, its standard output and error kept: how the preview's checks
// run pdftotext and how the tests run prn2pdf.
#pragma once

#include <string>
#include <vector>

namespace qdn::testing {

struct ProgramRun {
  int status = -1;  // the exit status; 128 + the signal that ended it; -1 when it did not start
  std::string out;
  std::string err;
};

// arguments[0] is looked up on PATH; environment entries (NAME=VALUE) are added to this
// process's; input, when given, is the file read as standard input.
ProgramRun runProgram(const std::vector<std::string>& arguments,
                      const std::vector<std::string>& environment = {},
                      const std::string& input = "");

}  // namespace qdn::testing
