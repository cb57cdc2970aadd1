// The benches' program platform: the Enter-only user and the headless backends.
#include "bench_support.hpp"
#include "frame/configuration.hpp"

namespace qdn::bench {

namespace fs = std::filesystem;

std::optional<platform::Key> EnterKeyboard::pollTyped() {
  ++looks;
  if (left_ < 0) return std::nullopt;
  return platform::Key::typed(left_-- > 0 ? platform::keys::enter : platform::keys::escape);
}

// The printer file goes first, so that what a run prints is all the file holds.
BenchPlatform::BenchPlatform(const fs::path& printerPath)
    : printerFile(printerPath),
      printer((fs::remove(printerFile), platform::makeFilePrinter(printerFile.string()))) {}

HandOverState storeState(const std::string& data, const std::string& sortDirectory) {
  HandOverState state;
  initHandOverState(state);
  state.dataDirectory = state.programDirectory = data;
  if (!sortDirectory.empty()) state.sortDirectory = sortDirectory;
  loadConfiguration(state);
  return state;
}

PassRun counted(PassRun run, int selected, const BenchPlatform& headless) {
  run.selected = selected;
  run.printedBytes = fs::file_size(headless.printerFile);
  run.keyLooks = headless.keyboard.looks;
  return run;
}

}  // namespace qdn::bench
