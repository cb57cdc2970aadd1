// The wait for room is a poll, so a stalled printer costs no processor time. Some drivers
// (the parallel port's among them) answer every poll with "ready" and every write with "try
// again"; after such a false alarm the next wait starts with a short nap instead of a spin.
#include "platform/write_all.hpp"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace qdn::platform {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds napAfterFalseAlarm{50};

// Waits until fd may take more or the deadline passes; whether poll said "ready". A "try
// again" right after a "ready" was a false alarm.
bool waitForRoom(int fd, Clock::time_point deadline, bool saidReadyBefore) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  if (saidReadyBefore) {
    ::poll(nullptr, 0, static_cast<int>(std::min(left, napAfterFalseAlarm).count()));
    left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
  }
  if (left.count() <= 0) return false;
  pollfd wanted{fd, POLLOUT, 0};
  return ::poll(&wanted, 1, static_cast<int>(std::min<long long>(left.count(), 1000))) > 0;
}

}  // namespace

int writeAll(int fd, std::string_view bytes, std::chrono::milliseconds patience) {
  auto deadline = Clock::now() + patience;
  bool saidReady = false;
  while (!bytes.empty()) {
    ssize_t put = ::write(fd, bytes.data(), bytes.size());
    if (put > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(put));
      deadline = Clock::now() + patience;
      saidReady = false;
      continue;
    }
    if (put == 0) return EIO;
    if (errno == EINTR) continue;
    if (errno != EAGAIN && errno != EWOULDBLOCK) return errno;
    if (Clock::now() >= deadline) return ETIMEDOUT;
    saidReady = waitForRoom(fd, deadline, saidReady);
  }
  return 0;
}

}  // namespace qdn::platform
