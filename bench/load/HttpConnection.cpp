// SPDX-License-Identifier: MIT
#include "HttpConnection.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace load {
namespace {

// Speaks just enough HTTP/1.1 over a blocking loopback socket to post requests and read their
// replies. The constructor connects; Post sends through SendRaw and then has ReadReply cut one
// reply out of buffer_, where bytes read beyond it wait for the next call. fd_ carries the state
// of the connection: it is -1 after a failed connect, a failed exchange or a reply that asks to
// close, and nothing opens it again, so a caller makes a new object to go on.
sockaddr_in Loopback(int port) {
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_port = htons(static_cast<uint16_t>(port));
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return addr;
}

// The value of a header in a reply head (names compared without case), or "".
std::string HeaderValue(const std::string& head, const char* name) {
  const std::size_t n = std::strlen(name);
  for (std::size_t at = head.find("\r\n"); at != std::string::npos;
       at = head.find("\r\n", at + 2)) {
    // The size test comes first so that the character after the name lies inside head. Asking for
    // a colon there keeps a longer header name with the same beginning from matching.
    if (head.size() >= at + 2 + n + 1 && strncasecmp(head.c_str() + at + 2, name, n) == 0 &&
        head[at + 2 + n] == ':') {
      std::size_t start = head.find_first_not_of(' ', at + 3 + n);
      return head.substr(start, head.find("\r\n", start) - start);
    }
  }
  return "";
}

}  // namespace

HttpConnection::HttpConnection(int port, double timeoutSeconds) : port_(port) {
  fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd_ < 0) return;
  // Whole seconds and the rest in microseconds: 2.5 becomes 2 s and 500000 us.
  timeval tv{static_cast<time_t>(timeoutSeconds),
             static_cast<suseconds_t>((timeoutSeconds - static_cast<long>(timeoutSeconds)) * 1e6)};
  ::setsockopt(fd_, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  ::setsockopt(fd_, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
  int one = 1;
  ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
  sockaddr_in addr = Loopback(port);
  if (::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Close();
}

HttpConnection::~HttpConnection() { Close(); }

// May be called twice, as Post does after a failed SendRaw: the -1 keeps the same descriptor
// number from being closed again.
void HttpConnection::Close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool HttpConnection::StillOpen() {
  char c;
  // The peek takes nothing out of the stream and does not wait. A result of 0 means the peer has
  // closed; EAGAIN means the connection stands with nothing to read.
  return fd_ >= 0 && ::recv(fd_, &c, 1, MSG_PEEK | MSG_DONTWAIT) < 0 && errno == EAGAIN;
}

bool HttpConnection::SendRaw(const std::string& bytes) {
  std::size_t sent = 0;
  while (fd_ >= 0 && sent < bytes.size()) {
    // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a closed
    // peer into an error instead of a SIGPIPE, which would end the whole program.
    ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) {
      Close();
      return false;
    }
    sent += static_cast<std::size_t>(n);
  }
  return fd_ >= 0;
}

int HttpConnection::Post(const std::string& path, const std::string& body, std::string& reply) {
  std::string request =
      "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1:" + std::to_string(port_) +
      "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
      "\r\n\r\n" + body;
  int status = 0;
  if (!SendRaw(request) || !ReadReply(status, reply)) {
    Close();
    return 0;
  }
  return status;
}

bool HttpConnection::ReadReply(int& status, std::string& reply) {
  auto fill = [this] {
    char chunk[16384];
    ssize_t n = ::recv(fd_, chunk, sizeof chunk, 0);
    if (n <= 0) return false;
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
  };
  std::size_t end;
  while ((end = buffer_.find("\r\n\r\n")) == std::string::npos)
    if (!fill()) return false;
  // The head keeps the line end of its last header, so HeaderValue finds an end for that one too;
  // the erase below drops the blank line as well.
  const std::string head = buffer_.substr(0, end + 2);
  buffer_.erase(0, end + 4);
  status = std::atoi(head.c_str() + head.find(' ') + 1);
  // Without a Content-Length the value is "", which reads as 0, and the reply comes back empty.
  const std::size_t length = std::strtoul(HeaderValue(head, "Content-Length").c_str(), nullptr, 10);
  while (buffer_.size() < length)
    if (!fill()) return false;
  reply = buffer_.substr(0, length);
  buffer_.erase(0, length);
  // Done after the body is cut out, so the caller still gets this reply and sees from connected()
  // that the next one needs a new connection.
  if (strcasecmp(HeaderValue(head, "Connection").c_str(), "close") == 0) Close();
  return true;
}

int FreeLoopbackPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // Port 0 lets the system pick a free port and getsockname tells which. The socket is closed
  // before returning, so another program can take the port before the caller does. The result is 0
  // if the bind fails.
  sockaddr_in addr = Loopback(0);
  socklen_t len = sizeof addr;
  int port = 0;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0 &&
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len) == 0)
    port = ntohs(addr.sin_port);
  ::close(fd);
  return port;
}

}  // namespace load
