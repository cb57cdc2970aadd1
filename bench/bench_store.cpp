// The demo store the benches measure against, written in this process.
#include <cstdio>

#include "bench_support.hpp"

namespace qdn::bench {

namespace fs = std::filesystem;

std::string writeStore(const fs::path& directory, demo::DemoScale scale) {
  demo::DemoOptions options{directory.string(), scale, 1, "06-15-1990"};
  demo::writeDemoStore(options);
  return options.directory + "/";
}

std::string storeDirectory(int argc, char** argv, const fs::path& scratch) {
  if (argc > 1) return fs::absolute(argv[1]).string() + "/";
  const fs::path store = scratch / "store";
  std::printf("writing a full store into %s ...\n", store.c_str());
  return writeStore(store, demo::DemoScale::full);
}

}  // namespace qdn::bench
