// The raw queue on the private scheduler that run_cups_tests.sh started (CUPS_SERVER points the
// clients at it, QDN_CUPS_QUEUE names the queue), steered with the CUPS command-line clients.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace qdn::testing {

class CupsQueue {
 public:
  // Empty when the tests were not started through the script.
  static std::string nameFromEnvironment() {
    const char* server = std::getenv("CUPS_SERVER");
    const char* queue = std::getenv("QDN_CUPS_QUEUE");
    return server && queue ? queue : "";
  }

  explicit CupsQueue(std::string name) : name_(std::move(name)) {}

  const std::string& name() const { return name_; }
  // The printer destination of a program that spools into this queue.
  std::string destination() const { return "command:lp -d " + name_ + " -o raw"; }

  // Creates the queue, or points it anew, at a listener on the loopback port; it takes jobs.
  bool deliverTo(int port) const {
    return run("lpadmin -p " + name_ + " -E -v socket://127.0.0.1:" + std::to_string(port));
  }
  bool reject() const { return run("cupsreject " + name_); }
  bool accept() const { return run("cupsaccept " + name_); }
  bool cancelAll() const { return run("cancel -a " + name_); }

  // Every job the scheduler has had on the queue, finished and cancelled ones included;
  // -1 when lpstat cannot be run.
  int jobsEver() const {
    FILE* listing = ::popen(("lpstat -W all -o " + name_).c_str(), "r");
    if (!listing) return -1;
    int lines = 0;
    for (int c; (c = std::fgetc(listing)) != EOF;) lines += c == '\n';
    return ::pclose(listing) == 0 ? lines : -1;
  }

 private:
  static bool run(const std::string& command) {
    return std::system((command + " >/dev/null").c_str()) == 0;
  }

  std::string name_;
};

}  // namespace qdn::testing
