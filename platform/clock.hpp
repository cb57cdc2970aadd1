// The system date and time, and pauses. Tests use a virtual clock whose pauses cost no time.
#pragma once

#include <chrono>

namespace qdn::platform {

struct DateTime {
  int year = 1990, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const DateTime&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual DateTime now() = 0;
  virtual void pause(std::chrono::milliseconds length) = 0;
};

class SystemClock : public Clock {
 public:
  DateTime now() override;
  void pause(std::chrono::milliseconds length) override;
};

// Stands still until set or paused; a pause moves it on by the pause's length.
class VirtualClock : public Clock {
 public:
  explicit VirtualClock(DateTime start = {}) : now_(start) {}
  DateTime now() override { return now_; }
  void pause(std::chrono::milliseconds length) override;
  void set(DateTime moment) { now_ = moment; }
  std::chrono::milliseconds paused() const { return paused_; }

 private:
  DateTime now_;
  std::chrono::milliseconds paused_{0};
  std::chrono::milliseconds carry_{0};
};

}  // namespace qdn::platform
