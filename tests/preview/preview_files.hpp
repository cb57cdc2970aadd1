// What the preview's tests share: a stream drawn into a PDF in a temporary directory through
// the preview library, the problems of the checks as one message, and prn2pdf's path.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/descriptor.hpp"
#include "preview/render_print.hpp"
#include "support/temp_directory.hpp"

namespace qdn::testing {

inline std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::string prn2pdfPath() { return std::string(QDN_BINARY_DIR) + "/bin/prn2pdf"; }

// The stream's PDF on the paper, written as DIRECTORY/name.pdf; its path.
inline std::string renderedPdf(const TempDirectory& directory, const std::string& name,
                               const std::string& stream, const platform::Paper& paper = {}) {
  directory.write(name + ".prn", stream);
  std::string pdf = directory.file(name + ".pdf");
  platform::Descriptor in(::open(directory.file(name + ".prn").c_str(), O_RDONLY | O_CLOEXEC));
  platform::Descriptor out(::open(pdf.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  static const preview::PrintFonts fonts;
  preview::OutputStream pdfOut(out.get(), pdf);
  preview::RenderSettings settings;
  settings.paper = paper;
  preview::renderPrint(in.get(), pdfOut, settings, fonts);
  return pdf;
}

inline std::string joined(const std::vector<std::string>& problems) {
  std::string text;
  for (const std::string& problem : problems) text += problem + "\n";
  return text;
}

}  // namespace qdn::testing
