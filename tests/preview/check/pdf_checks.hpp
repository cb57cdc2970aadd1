// Whether a PDF shows a print, read back with poppler's pdftotext and held against the
// reference reading of the stream. Each check gives its problems, one line each; none when
// the PDF shows the stream.
// Text (pdftotext -layout): page by page, the lines that have text, blanks trimmed at both ends
// and each run of blanks made one (-layout keeps each printed line and its words in order but
// drops the empty lines at a page's top, removes a shared indent and resizes gaps).
// Geometry (pdftotext -bbox): every word starts at the x of a cell of the stream and sits on
// that cell's baseline (yMin + 0.603 x the font size, Nimbus Mono PS's ascent), and every
// character of the stream is inside a word, each within 0.05 pt. A word of box drawing or
// blocks fills its cell: its box starts at the cell's top (within a tenth of the spacing).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "preview/check/print_reference.hpp"

namespace qdn::testing {

std::vector<std::string> textProblems(std::string_view stream, const std::string& pdf,
                                      const ReferencePaper& paper = {});
std::vector<std::string> geometryProblems(std::string_view stream, const std::string& pdf,
                                          const ReferencePaper& paper = {});

// Both, the text's first.
std::vector<std::string> previewProblems(std::string_view stream, const std::string& pdf,
                                         const ReferencePaper& paper = {});

}  // namespace qdn::testing
