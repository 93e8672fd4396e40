#include "shell/web/bridge_server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace hm::shell {

namespace {

thread_local bool t_close_after_reply = false;

constexpr int kIdlePollMs = 10;
constexpr int kRefusedLingerMs = 1000;

// Waits up to the timeout for the socket to be ready; false on timeout or error.
bool wait_ready(socket_t sock, short events, time_t sec, time_t usec) {
  pollfd p{sock, events, 0};
  const auto ms = static_cast<int>(sec * 1000 + usec / 1000);
  int n = 0;
  do {
    n = ::poll(&p, 1, ms);
  } while (n < 0 && errno == EINTR);
  return n > 0;
}

void address_of(const sockaddr_storage& addr, std::string& ip, int& port) {
  char text[INET6_ADDRSTRLEN] = {};
  if (addr.ss_family == AF_INET) {
    const auto& a = reinterpret_cast<const sockaddr_in&>(addr);
    ::inet_ntop(AF_INET, &a.sin_addr, text, sizeof text);
    port = ntohs(a.sin_port);
  } else if (addr.ss_family == AF_INET6) {
    const auto& a = reinterpret_cast<const sockaddr_in6&>(addr);
    ::inet_ntop(AF_INET6, &a.sin6_addr, text, sizeof text);
    port = ntohs(a.sin6_port);
  }
  ip = text;
}

// One connection's stream, buffered so that the request line and headers, which the
// library reads a byte at a time, do not cost a system call per byte.
class ConnectionStream : public httplib::Stream {
 public:
  ConnectionStream(socket_t sock, time_t read_sec, time_t read_usec, time_t write_sec, time_t write_usec)
      : sock_(sock), read_sec_(read_sec), read_usec_(read_usec), write_sec_(write_sec), write_usec_(write_usec) {}

  bool has_buffered() const { return begin_ < end_; }

  bool is_readable() const override {
    return has_buffered() || wait_ready(sock_, POLLIN, read_sec_, read_usec_);
  }
  bool is_writable() const override { return wait_ready(sock_, POLLOUT, write_sec_, write_usec_); }

  ssize_t read(char* ptr, size_t size) override {
    if (!has_buffered()) {
      if (!wait_ready(sock_, POLLIN, read_sec_, read_usec_)) return -1;
      if (size >= sizeof buffer_) return receive(ptr, size);
      const ssize_t n = receive(buffer_, sizeof buffer_);
      if (n <= 0) return n;
      begin_ = 0;
      end_ = static_cast<size_t>(n);
    }
    const size_t n = std::min(size, end_ - begin_);
    std::memcpy(ptr, buffer_ + begin_, n);
    begin_ += n;
    return static_cast<ssize_t>(n);
  }

  ssize_t write(const char* ptr, size_t size) override {
    if (!is_writable()) return -1;
    ssize_t n = 0;
    do {
      n = ::send(sock_, ptr, size, MSG_NOSIGNAL);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getpeername(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) address_of(addr, ip, port);
  }
  void get_local_ip_and_port(std::string& ip, int& port) const override {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    if (::getsockname(sock_, reinterpret_cast<sockaddr*>(&addr), &len) == 0) address_of(addr, ip, port);
  }
  socket_t socket() const override { return sock_; }

 private:
  ssize_t receive(char* ptr, size_t size) {
    ssize_t n = 0;
    do {
      n = ::recv(sock_, ptr, size, 0);
    } while (n < 0 && errno == EINTR);
    return n;
  }

  socket_t sock_;
  time_t read_sec_, read_usec_, write_sec_, write_usec_;
  char buffer_[4096];
  size_t begin_ = 0;
  size_t end_ = 0;
};

}  // namespace

void BridgeServer::close_after_reply() { t_close_after_reply = true; }

// Serves requests while the client keeps the connection, up to the keep-alive count, and
// stops waiting for the next one after the keep-alive timeout or when the server stops.
bool BridgeServer::process_and_close_socket(socket_t sock) {
  // A reply goes out as its headers, then its body: with Nagle's algorithm on, a short body
  // waits for the page's delayed acknowledgement of the headers, some 40 ms.
  const int one = 1;
  ::setsockopt(sock, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  ConnectionStream stream(sock, read_timeout_sec_, read_timeout_usec_, write_timeout_sec_, write_timeout_usec_);
  auto next_request_arrives = [&] {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
    while (svr_sock_ != INVALID_SOCKET) {
      if (stream.has_buffered() || wait_ready(sock, POLLIN, 0, kIdlePollMs * 1000)) return true;
      if (std::chrono::steady_clock::now() > deadline) return false;
    }
    return false;
  };
  bool ok = false;
  bool refused = false;
  for (size_t left = keep_alive_max_count_; left > 0 && next_request_arrives(); --left) {
    t_close_after_reply = false;
    bool connection_closed = false;
    ok = process_request(stream, left == 1, connection_closed, nullptr);
    refused = t_close_after_reply;
    if (!ok || connection_closed || refused) break;
  }
  t_close_after_reply = false;
  if (refused) {
    // Closing on an unread body resets the connection, and the reset can overtake the
    // answer. So the answer goes out with the end of our side, and the client has a
    // moment to read it and hang up; its body is still not read.
    ::shutdown(sock, SHUT_WR);
    pollfd p{sock, POLLRDHUP, 0};
    while (::poll(&p, 1, kRefusedLingerMs) < 0 && errno == EINTR) {
    }
  }
  ::shutdown(sock, SHUT_RDWR);
  ::close(sock);
  return ok;
}

}  // namespace hm::shell
