// The printer at the far end of a raw socket:// queue: a TCP listener on a loopback port of the
// system's choosing, which takes one connection at a time and keeps what it sends.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace qdn::testing {

class LoopbackListener {
 public:
  using Deadline = std::chrono::steady_clock::time_point;

  LoopbackListener() : socket_(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    if (socket_.fd < 0 || ::bind(socket_.fd, generic, length) != 0 ||
        ::listen(socket_.fd, 8) != 0 || ::getsockname(socket_.fd, generic, &length) != 0)
      throw std::system_error(errno, std::generic_category(), "loopback listener");
    port_ = ntohs(address.sin_port);
  }

  int port() const { return port_; }

  // The bytes of the next connection up to its end of file; nullopt when no connection comes,
  // or it does not end, within the patience.
  std::optional<std::string> receiveJob(std::chrono::milliseconds patience) const {
    Deadline deadline = std::chrono::steady_clock::now() + patience;
    if (!readableBefore(socket_.fd, deadline)) return std::nullopt;
    Descriptor connection(::accept4(socket_.fd, nullptr, nullptr, SOCK_CLOEXEC));
    if (connection.fd < 0) throw std::system_error(errno, std::generic_category(), "accept");
    std::string bytes;
    char buffer[16384];
    for (;;) {
      if (!readableBefore(connection.fd, deadline)) return std::nullopt;
      ssize_t count = ::read(connection.fd, buffer, sizeof buffer);
      if (count == 0) return bytes;
      if (count < 0 && errno == EINTR) continue;
      if (count < 0) throw std::system_error(errno, std::generic_category(), "read");
      bytes.append(buffer, static_cast<std::size_t>(count));
    }
  }

 private:
  struct Descriptor {
    explicit Descriptor(int opened) : fd(opened) {}
    ~Descriptor() {
      if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd;
  };

  static bool readableBefore(int fd, Deadline deadline) {
    for (;;) {
      auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      if (left.count() < 0) return false;
      pollfd watched{fd, POLLIN, 0};
      int ready = ::poll(&watched, 1, static_cast<int>(left.count()) + 1);
      if (ready > 0) return true;
      if (ready == 0) return false;
      if (errno != EINTR) throw std::system_error(errno, std::generic_category(), "poll");
    }
  }

  Descriptor socket_;
  int port_ = 0;
};

}  // namespace qdn::testing
