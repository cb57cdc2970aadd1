// The console of the tests: the grid is all there is; beeps are counted.
#pragma once

#include "platform/console.hpp"

namespace qdn::platform {

class HeadlessConsole : public Console {
 public:
  void present() override { ++presents_; }
  void suspend() override { ++suspends_; }
  void resume() override {}

  int beeps() const { return beeps_; }
  int presents() const { return presents_; }
  int suspends() const { return suspends_; }

 protected:
  void ring() override { ++beeps_; }

 private:
  int beeps_ = 0;
  int presents_ = 0;
  int suspends_ = 0;
};

}  // namespace qdn::platform
