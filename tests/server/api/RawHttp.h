// SPDX-License-Identifier: MIT
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <string>

namespace dusk::test {

/// One HTTP reply as it came off the wire.
struct RawReply {
  int status = 0;  ///< 0: no reply came
  std::string head;
  std::string body;
  /// The value of a header of the reply (names compared without case); empty when absent.
  std::string Header(const std::string& name) const {
    std::string lowerHead, lowerName;
    for (char c : head) lowerHead += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (char c : name) lowerName += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto at = lowerHead.find("\r\n" + lowerName + ":");
    if (at == std::string::npos) return "";
    auto start = head.find_first_not_of(' ', at + 3 + name.size());
    return head.substr(start, head.find("\r\n", start) - start);
  }
};

/// A loopback connection that sends bytes as they are, for requests no HTTP client would
/// send. Reads wait at most `guardSeconds`, so a server that never answers fails the test.
class RawConnection {
 public:
  explicit RawConnection(int port, int guardSeconds = 10) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    timeval guard{guardSeconds, 0};
    ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &guard, sizeof guard);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(static_cast<uint16_t>(port));
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~RawConnection() { ::close(fd_); }
  RawConnection(const RawConnection&) = delete;
  RawConnection& operator=(const RawConnection&) = delete;

  bool connected() const { return connected_; }

  /// False once the server no longer takes bytes (it closed the connection).
  bool Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
      ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
      if (n <= 0) return false;
      sent += static_cast<std::size_t>(n);
    }
    return true;
  }

  /// Reads one reply (a body of its Content-Length; none for the reply to a HEAD).
  RawReply Read(bool toHead = false) {
    RawReply r;
    std::size_t end;
    while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
      if (!Fill()) return r;
    r.head = buffer_.substr(0, end + 2);
    buffer_.erase(0, end + 4);
    r.status = std::atoi(r.head.substr(r.head.find(' ') + 1).c_str());
    const std::size_t length =
        toHead ? 0 : std::strtoul(r.Header("Content-Length").c_str(), nullptr, 10);
    while (buffer_.size() < length)
      if (!Fill()) break;
    r.body = buffer_.substr(0, length);
    buffer_.erase(0, length);
    return r;
  }

  /// True when the server has closed the connection already (does not wait).
  bool ClosedNow() {
    char c;
    return buffer_.empty() && ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT) == 0;
  }

  /// True when the server closes the connection (after what it sent was read).
  bool ClosedByServer() {
    char c;
    return buffer_.empty() && ::recv(fd_, &c, 1, 0) == 0;
  }

 private:
  bool Fill() {
    char chunk[4096];
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  }
  int fd_ = -1;
  bool connected_ = false;
  std::string buffer_;
};

/// Sends `request` on a fresh connection and reads the reply.
inline RawReply RawExchange(int port, const std::string& request) {
  RawConnection c(port);
  c.Send(request);
  return c.Read(request.rfind("HEAD ", 0) == 0);
}

}  // namespace dusk::test
