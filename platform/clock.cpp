/*
 * Gives local time from the system, or a virtual time that moves only when set or paused, both as
 * calendar fields.
 */
#include "platform/clock.hpp"

#include <ctime>
#include <thread>

namespace qdn::platform {

namespace {

DateTime fromTm(const std::tm& t) {
  return DateTime{t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}

}  // namespace

DateTime SystemClock::now() {
  std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return fromTm(local);
}

void SystemClock::pause(std::chrono::milliseconds length) { std::this_thread::sleep_for(length); }

void VirtualClock::pause(std::chrono::milliseconds length) {
  paused_ += length;
  // DateTime has no part below a second, so the rest waits here: two pauses of 600 ms move the
  // clock 1 s and leave 200 ms.
  carry_ += length;
  auto seconds = std::chrono::duration_cast<std::chrono::seconds>(carry_);
  if (seconds.count() == 0) return;
  carry_ -= seconds;
  std::tm t{};
  t.tm_year = now_.year - 1900;
  t.tm_mon = now_.month - 1;
  t.tm_mday = now_.day;
  t.tm_hour = now_.hour;
  t.tm_min = now_.minute;
  // May pass 59: timegm turns 23:59:61 into 00:00:01 of the next day.
  t.tm_sec = now_.second + static_cast<int>(seconds.count());
  t.tm_isdst = -1;
  timegm(&t);  // normalises the fields
  now_ = fromTm(t);
}

}  // namespace qdn::platform
