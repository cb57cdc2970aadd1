// A report shelf and a file: printer under a headless program: every byte the program prints
// goes to the capture printer, on to the file printer as a station's printer gets it, and onto
// the shelf. A test then compares what the shelf kept with what the file received.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/printer.hpp"
#include "platform/report_shelf.hpp"
#include "support/headless_program.hpp"
#include "support/temp_directory.hpp"

namespace qdn::testing {

struct ShelfAndFile {
  explicit ShelfAndFile(HeadlessProgram& program)
      : printerFile(place.file("PRINTER.OUT")), shelf(place.prefix() + "shelf/") {
    std::filesystem::create_directory(shelf);
    file = platform::makeFilePrinter(printerFile);
    program.context.state.station.reportShelf = shelf;
    program.context.state.station.printerDestination = "file:" + printerFile;
    program.context.state.stationNumber() = "3";
    program.headless.printer.passOn(*file);
  }
  std::vector<platform::ShelfEntry> entries() const { return platform::readShelf(shelf); }
  std::string kept(const platform::ShelfEntry& entry) const {
    return platform::readShelvedPrint(shelf, entry.stem);
  }
  std::string filePrinted() const { return place.read("PRINTER.OUT"); }
  // The names of the shelf's files, sorted.
  std::vector<std::string> files() const {
    std::vector<std::string> names;
    for (const auto& item : std::filesystem::directory_iterator(shelf))
      names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  TempDirectory place;
  std::string printerFile;
  std::string shelf;
  std::unique_ptr<platform::Printer> file;
};

// One job on the shelf, of the program, ended so, byte for byte what the file printer and the
// capture printer received; its title and its page count are given.
inline void expectOneJobAsPrinted(const ShelfAndFile& shelf, const HeadlessProgram& program,
                                  const std::string& programName, const std::string& ended,
                                  const std::string& title, int pages) {
  std::vector<platform::ShelfEntry> entries = shelf.entries();
  ASSERT_EQ(entries.size(), 1u);
  const platform::ShelfEntry& entry = entries.front();
  std::string kept = shelf.kept(entry);
  EXPECT_FALSE(kept.empty());
  EXPECT_EQ(kept, shelf.filePrinted());
  EXPECT_EQ(kept, program.printed());
  EXPECT_EQ(entry.bytes, static_cast<long long>(kept.size()));
  EXPECT_EQ(entry.program, programName);
  EXPECT_TRUE(entry.stem.starts_with(programName + "-19900615-1030")) << entry.stem;
  EXPECT_EQ(entry.ended, ended);
  EXPECT_EQ(entry.title, title);
  EXPECT_EQ(entry.pages, pages);
  EXPECT_EQ(entry.station, "3");
  EXPECT_EQ(entry.destination, "file " + shelf.printerFile);
  EXPECT_EQ(shelf.files(), (std::vector<std::string>{entry.stem + ".idx", entry.stem + ".prn"}));
}

}  // namespace qdn::testing
