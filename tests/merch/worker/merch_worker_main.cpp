// merch_worker: the several-station workers as a command, for walks and by-hand checks on a
// real store directory.
//   merch_worker --recount DIR             the counters against a recount of MERCH.FIL
//   merch_worker --add DIR STATION COUNT   adds COUNT items "S<station>-<i>" in network mode
// Exit status 0 when all agrees (or all was added), 1 otherwise, 2 for a wrong command line.
#include <cstdio>
#include <string>

#include "merch_worker.hpp"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: merch_worker --recount DIR | --add DIR STATION COUNT\n");
    return 2;
  }
  const std::string mode = argv[1];
  std::string directory = argv[2];
  if (!directory.empty() && directory.back() != '/') directory += '/';
  if (mode == "--recount") {
    const auto problems = qdn::testing::counterProblems(directory);
    for (const std::string& problem : problems) std::printf("%s\n", problem.c_str());
    if (problems.empty()) std::printf("the counters agree with the file\n");
    return problems.empty() ? 0 : 1;
  }
  if (mode == "--add" && argc == 5) {
    std::FILE* start = std::fopen((directory + "START").c_str(), "a");
    if (start != nullptr) std::fclose(start);
    return qdn::testing::addItems(directory, std::stoi(argv[3]), std::stoi(argv[4]), "START") == 0
               ? 0
               : 1;
  }
  std::fprintf(stderr, "usage: merch_worker --recount DIR | --add DIR STATION COUNT\n");
  return 2;
}
