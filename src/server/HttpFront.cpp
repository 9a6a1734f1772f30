// SPDX-License-Identifier: MIT
#include "server/HttpFront.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "server/GameServer.h"
#include "server/HttpRequestParser.h"
#include "server/WorkerPool.h"

namespace server {
namespace {

using Clock = std::chrono::steady_clock;
// Serves HTTP connections from one epoll loop and hands whole requests to a worker pool. Run acts
// on a connection's phase: OnReadable gathers bytes, Advance parses them, Dispatch queues a job,
// and the job leaves its answer in done_ and wakes the loop. TakeFinished then passes the answer
// to Answer, which writes it and either reuses the connection or lingers on it. Connections belong
// to the loop's thread and have no lock; workers hand results back through done_, under
// doneMutex_. Listen has to succeed before Run, which otherwise returns at once.
constexpr std::size_t kReadCap = HttpRequestParser::kMaxHead + GameServer::kMaxBody + 16 * 1024;
constexpr std::size_t kMaxLingerBytes = 1 << 20;
constexpr auto kLinger = std::chrono::seconds(2);
constexpr auto kSweepEvery = std::chrono::milliseconds(100);
constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";

// A status without a case still gives a well-formed status line, since clients go by the number
// and not by the phrase.
const char* ReasonPhrase(int status) {
  switch (status) {
    case 200:
      return "OK";
    case 400:
      return "Bad Request";
    case 403:
      return "Forbidden";
    case 404:
      return "Not Found";
    case 405:
      return "Method Not Allowed";
    case 408:
      return "Request Timeout";
    case 413:
      return "Content Too Large";
    case 417:
      return "Expectation Failed";
    case 431:
      return "Request Header Fields Too Large";
    case 500:
      return "Internal Server Error";
    case 501:
      return "Not Implemented";
    case 503:
      return "Service Unavailable";
    case 505:
      return "HTTP Version Not Supported";
    default:
      return "Unknown";
  }
}

// What the front answers itself, when a request cannot reach the game at all.
GameAnswer FrontRefusal(int status) {
  // The parser's 400, 417, 501 and 505 take the default branch: the status is kept, the text is
  // shared.
  switch (status) {
    case 408:
      return GameServer::Refuse(408, Refusal::TimedOut, "请求超时");
    case 413:
      return GameServer::Refuse(413, Refusal::OverSize, "请求过大");
    case 431:
      return GameServer::Refuse(431, Refusal::BadHttp, "请求头过大");
    case 503:
      return GameServer::Refuse(503, Refusal::Busy, "服务器繁忙，请稍后再试");
    default:
      return GameServer::Refuse(status, Refusal::BadHttp, "请求格式错误");
  }
}

std::string AddressText(const sockaddr_storage& addr) {
  char text[INET6_ADDRSTRLEN] = "";
  if (addr.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(addr).sin_addr, text, sizeof text);
  } else if (addr.ss_family == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(addr).sin6_addr, text, sizeof text);
  }
  std::string s = text;
  if (s.rfind("::ffff:", 0) == 0 && s.find('.') != std::string::npos) s.erase(0, 7);
  return s;
}

std::string ReplyBytes(const GameAnswer& a, const std::string& path, bool keepAlive, bool http10,
                       bool headOnly) {
  std::string r;
  r.reserve(160 + a.body.size());
  r += "HTTP/1.1 ";
  r += std::to_string(a.status);
  r += ' ';
  r += ReasonPhrase(a.status);
  r += "\r\nContent-Type: ";
  r += a.contentType;
  r += "\r\nContent-Length: ";
  // The length is that of the full body even when headOnly leaves the body out, as HTTP asks of a
  // reply to HEAD.
  r += std::to_string(a.body.size());
  r += "\r\n";
  if (a.status == 405)
    r += path == "/healthz" || path == "/metrics" ? "Allow: GET, HEAD\r\n" : "Allow: POST\r\n";
  // The header is written where the reply departs from the version's default: HTTP/1.1 stays open
  // unless told otherwise, HTTP/1.0 closes unless told otherwise.
  if (!keepAlive)
    r += "Connection: close\r\n";
  else if (http10)
    r += "Connection: keep-alive\r\n";
  r += "\r\n";
  if (!headOnly) r += a.body;
  return r;
}

// Makes room for `wanted` open files when the system allows it; the connections that fit.
std::size_t RaiseFileLimit(std::size_t wanted) {
  rlimit limit{};
  if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return wanted;
  const rlim_t need = static_cast<rlim_t>(wanted) + 256;
  if (limit.rlim_cur < need) {
    limit.rlim_cur = limit.rlim_max == RLIM_INFINITY ? need : std::min(need, limit.rlim_max);
    setrlimit(RLIMIT_NOFILE, &limit);
    // Read back because setrlimit may have been refused; the room below is counted from the limit
    // really in force.
    getrlimit(RLIMIT_NOFILE, &limit);
  }
  // 128 descriptors are held back for files other than connections. With 10000 wanted and a hard
  // limit of 4096, the soft limit becomes 4096 and 3968 connections are allowed.
  const rlim_t room = limit.rlim_cur > 128 ? limit.rlim_cur - 128 : 16;
  return std::min<std::size_t>(wanted, static_cast<std::size_t>(room));
}

}  // namespace

// Phases run Reading, Working, Writing, then back to Reading or on to Lingering. `wait` matters
// while Reading and tells Sweep which time limit applies to `since`.
struct HttpFront::Connection {
  enum class Phase { Reading, Working, Writing, Lingering };
  enum class Wait { Idle, Head, Body };

  int fd = -1;
  // Descriptor numbers are reused by the system, serials are not, so fd and serial together tell a
  // late answer's connection from a newer one.
  std::uint64_t serial = 0;
  std::string peer;
  HttpRequestParser parser{GameServer::kMaxBody};
  // `in` holds received bytes the parser has not consumed, perhaps the start of the next request;
  // `out` holds the reply, of which the first `sent` bytes are gone.
  std::string in, out;
  std::size_t sent = 0;
  std::size_t discarded = 0;
  Phase phase = Phase::Reading;
  Wait wait = Wait::Idle;
  TimePoint since;        ///< when the current wait began
  TimePoint requestDone;  ///< when the current request was whole
  // The mask last given to epoll, so that Watch can skip the system call when nothing changes.
  std::uint32_t events = 0;
  // The request being answered.
  std::string method, path;
  bool keepAlive = true, http10 = false, headOnly = false, continued = false, peerDone = false;
};

HttpFront::HttpFront(Options options, Handler handler, Observer observer)
    : options_(std::move(options)), handler_(std::move(handler)), observer_(std::move(observer)) {
  const std::size_t workers = options_.workers ? options_.workers : WorkerPool::DefaultThreads();
  // The second argument bounds the queue: 8 workers with 64 each let 512 requests wait, and beyond
  // that TrySubmit fails and Dispatch answers 503.
  pool_ = std::make_unique<WorkerPool>(workers, workers * options_.queuePerWorker);
  epollFd_ = epoll_create1(EPOLL_CLOEXEC);
  wakeFd_ = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.fd = wakeFd_;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, wakeFd_, &ev);
  // Held open just to be given up when descriptors run out; see Accept.
  spareFd_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
}

HttpFront::~HttpFront() {
  // This has to come before the closes below and before the members go: running jobs still use
  // handler_, done_, doneMutex_ and wakeFd_.
  pool_.reset();  // the jobs still queued finish first; their answers are not sent
  for (auto& [fd, c] : connections_) close(fd);
  for (int fd : {listenFd_, epollFd_, wakeFd_, spareFd_})
    if (fd >= 0) close(fd);
}

bool HttpFront::Listen(std::string& error) {
  options_.maxConnections = RaiseFileLimit(options_.maxConnections);
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
  addrinfo* found = nullptr;
  const std::string port = std::to_string(options_.port);
  if (int rc = getaddrinfo(options_.host.c_str(), port.c_str(), &hints, &found); rc != 0) {
    error = "cannot resolve " + options_.host + ": " + gai_strerror(rc);
    return false;
  }
  error = "cannot listen on " + options_.host + ":" + port;
  // The first address that can be bound and listened on wins. Each bind or listen failure adds its
  // reason to `error`, which is cleared again on success.
  for (addrinfo* a = found; a; a = a->ai_next) {
    int fd = socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (bind(fd, a->ai_addr, a->ai_addrlen) == 0 && listen(fd, SOMAXCONN) == 0) {
      listenFd_ = fd;
      break;
    }
    error += std::string(": ") + std::strerror(errno);
    close(fd);
  }
  freeaddrinfo(found);
  if (listenFd_ < 0) return false;
  sockaddr_storage addr{};
  socklen_t len = sizeof addr;
  // With port 0 the system picks the port, so the real one is read back from the socket.
  getsockname(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len);
  port_ = ntohs(addr.ss_family == AF_INET6 ? reinterpret_cast<sockaddr_in6&>(addr).sin6_port
                                           : reinterpret_cast<sockaddr_in&>(addr).sin_port);
  epoll_event ev{};
  ev.events = EPOLLIN;
  ev.data.fd = listenFd_;
  epoll_ctl(epollFd_, EPOLL_CTL_ADD, listenFd_, &ev);
  error.clear();
  return true;
}

void HttpFront::Stop() {
  // The flag is set before the wake-up is written, so a loop woken by it finds the request to
  // stop.
  stopRequested_ = true;
  const std::uint64_t one = 1;
  [[maybe_unused]] auto n = write(wakeFd_, &one, sizeof one);
}

void HttpFront::Run(const std::atomic<bool>* stop) {
  TimePoint drainUntil{}, lastSweep = Clock::now();
  epoll_event events[256];
  while (listenFd_ >= 0 || draining_) {
    TimePoint now = Clock::now();
    // Draining begins once. The listening socket goes first, so no new client comes in, and idle
    // connections are closed at once, while started requests have until drainUntil.
    if (!draining_ && (stopRequested_ || (stop && *stop))) {
      draining_ = true;
      drainUntil = now + std::chrono::duration_cast<Clock::duration>(
                             std::chrono::duration<double>(options_.drainSeconds));
      epoll_ctl(epollFd_, EPOLL_CTL_DEL, listenFd_, nullptr);
      close(listenFd_);
      listenFd_ = -1;
      // Close erases from connections_, which would invalidate the iteration, so the descriptors
      // are gathered first and closed afterwards.
      std::vector<int> idle;
      for (auto& [fd, c] : connections_) {
        c->keepAlive = false;
        if (c->phase == Connection::Phase::Reading && !c->parser.started()) idle.push_back(fd);
      }
      for (int fd : idle) Close(fd);
    }
    if (draining_ && (connections_.empty() || now >= drainUntil)) break;
    // The 100 ms timeout lets `*stop`, the drain deadline and Sweep be looked at even when no
    // socket reports anything; setting `*stop` does not wake the loop by itself.
    const int n = epoll_wait(epollFd_, events, 256, 100);
    now = Clock::now();
    for (int i = 0; i < n; ++i) {
      const int fd = events[i].data.fd;
      const std::uint32_t ev = events[i].events;
      if (fd == listenFd_) {
        Accept(now);
        continue;
      }
      if (fd == wakeFd_) {
        std::uint64_t count;
        // Reading sets the eventfd's counter back to zero; without it the descriptor would stay
        // readable and the loop would spin. Several wake-ups may merge into one, which is fine
        // because TakeFinished takes all the answers waiting.
        [[maybe_unused]] auto r = read(wakeFd_, &count, sizeof count);
        continue;
      }
      auto it = connections_.find(fd);
      // An earlier event of the same batch may have closed this connection, for instance when
      // Accept evicted it.
      if (it == connections_.end()) continue;
      Connection& c = *it->second;
      switch (c.phase) {
        case Connection::Phase::Reading:
        case Connection::Phase::Lingering:
          OnReadable(c, now);
          break;
        case Connection::Phase::Writing:
          OnWritable(c, now);
          break;
        case Connection::Phase::Working:
          // Nothing is watched while a worker answers; a hang-up still reports itself.
          if (ev & (EPOLLHUP | EPOLLERR)) Close(fd);
          break;
      }
    }
    TakeFinished(now);
    if (now - lastSweep >= kSweepEvery) {
      lastSweep = now;
      Sweep(now);
    }
  }
  std::vector<int> left;
  for (auto& [fd, c] : connections_) left.push_back(fd);
  for (int fd : left) Close(fd);
}

void HttpFront::Accept(TimePoint now) {
  // The bound keeps a flood of new clients from starving open connections; epoll reports the
  // listening socket again if more are waiting.
  for (int round = 0; round < 256; ++round) {
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    int fd =
        accept4(listenFd_, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
      if (errno == EINTR || errno == ECONNABORTED) continue;
      if ((errno == EMFILE || errno == ENFILE) && spareFd_ >= 0) {
        // Out of files: the spare one lets the waiting connection be taken and closed, so it
        // does not wake the loop for ever.
        close(spareFd_);
        int extra = accept4(listenFd_, nullptr, nullptr, SOCK_CLOEXEC);
        if (extra >= 0) close(extra);
        spareFd_ = open("/dev/null", O_RDONLY | O_CLOEXEC);
      }
      return;
    }
    // Evicting one idle connection makes room for this one. If none is idle, the newcomer gets a
    // single attempt at a 503 and is closed without ever entering connections_.
    if (connections_.size() >= options_.maxConnections && !EvictIdle()) {
      const std::string busy = ReplyBytes(FrontRefusal(503), "", false, false, false);
      [[maybe_unused]] auto sent = send(fd, busy.data(), busy.size(), MSG_NOSIGNAL);
      close(fd);
      continue;
    }
    int one = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
    auto c = std::make_unique<Connection>();
    c->fd = fd;
    c->serial = nextSerial_++;
    c->peer = AddressText(addr);
    c->since = now;
    c->events = EPOLLIN;
    c->keepAlive = !draining_;
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = fd;
    epoll_ctl(epollFd_, EPOLL_CTL_ADD, fd, &ev);
    connections_[fd] = std::move(c);
    ++open_;
  }
}

bool HttpFront::EvictIdle() {
  Connection* oldest = nullptr;
  // Connections with a request begun, at work or being answered are passed over, so eviction never
  // cuts off an exchange.
  for (auto& [fd, c] : connections_)
    if (c->phase == Connection::Phase::Reading && !c->parser.started() &&
        (!oldest || c->since < oldest->since))
      oldest = c.get();
  if (!oldest) return false;
  Close(oldest->fd);
  return true;
}

// Destroys the Connection, so a reference to it is dead afterwards. An fd no longer in the map is
// ignored, which makes a second call harmless as long as the number was not reused.
void HttpFront::Close(int fd) {
  auto it = connections_.find(fd);
  if (it == connections_.end()) return;
  epoll_ctl(epollFd_, EPOLL_CTL_DEL, fd, nullptr);
  close(fd);
  connections_.erase(it);
  --open_;
}

void HttpFront::Watch(Connection& c, std::uint32_t events) {
  if (c.events == events) return;
  c.events = events;
  epoll_event ev{};
  ev.events = events;
  ev.data.fd = c.fd;
  epoll_ctl(epollFd_, EPOLL_CTL_MOD, c.fd, &ev);
}

void HttpFront::OnReadable(Connection& c, TimePoint now) {
  char chunk[16 * 1024];
  while (true) {
    const ssize_t n = recv(c.fd, chunk, sizeof chunk, 0);
    if (n > 0) {
      if (c.phase == Connection::Phase::Lingering) {
        c.discarded += static_cast<std::size_t>(n);
        // A client that keeps sending after its last reply is cut off past 1 MiB, even before the
        // linger time is up.
        if (c.discarded > kMaxLingerBytes) return Close(c.fd);
        continue;
      }
      c.in.append(chunk, static_cast<std::size_t>(n));
      // Reading pauses with enough buffered for the largest head and body plus one chunk. Whatever
      // is left in the socket is reported by epoll again after the parser has consumed some.
      if (c.in.size() >= kReadCap) break;
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) break;
    // The peer is done sending (or the connection broke): what it sent may still be a whole
    // request, to be answered before closing.
    if (n < 0 || c.phase == Connection::Phase::Lingering || c.in.empty()) return Close(c.fd);
    c.peerDone = true;
    break;
  }
  if (c.phase == Connection::Phase::Reading) Advance(c, now);
}

void HttpFront::Advance(Connection& c, TimePoint now) {
  switch (c.parser.Feed(c.in)) {
    case HttpRequestParser::State::Head:
      // `since` is set on entering the wait and not on later bytes, so a client sending one byte a
      // second is still cut off after headSeconds.
      if (c.parser.started() && c.wait != Connection::Wait::Head) {
        c.wait = Connection::Wait::Head;
        c.since = now;
      }
      break;
    case HttpRequestParser::State::Body:
      if (c.wait != Connection::Wait::Body) {
        c.wait = Connection::Wait::Body;
        c.since = now;
      }
      // The client may be holding its body back until this line arrives. `continued` keeps it to
      // one per request, and the final NUL of kContinue is left out.
      if (c.parser.request().expectsContinue && !c.continued) {
        c.continued = true;
        [[maybe_unused]] auto sent = send(c.fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL);
      }
      break;
    case HttpRequestParser::State::Done:
      return Dispatch(c, now);
    case HttpRequestParser::State::Error:
      return Refuse(c, c.parser.errorStatus(), now);
  }
  // More is needed, and none can come.
  if (c.peerDone) Close(c.fd);
}

std::string HttpFront::ClientAddress(const Connection& c) const {
  // The header is believed when the direct peer is a listed proxy; from anyone else it is ignored,
  // since a client can write what it likes there.
  const std::string& realIp = c.parser.request().realIp;
  if (!realIp.empty() && std::find(options_.proxyFrom.begin(), options_.proxyFrom.end(), c.peer) !=
                             options_.proxyFrom.end())
    return realIp;
  return c.peer;
}

void HttpFront::Dispatch(Connection& c, TimePoint now) {
  HttpRequest& r = c.parser.request();
  c.phase = Connection::Phase::Working;
  c.requestDone = now;
  c.method = r.method;
  c.path = r.path;
  // After a half-close no further request can come, so the connection is not kept even if the
  // client asked for it.
  c.keepAlive = r.keepAlive && !draining_ && !c.peerDone;
  c.http10 = r.http10;
  c.headOnly = r.method == "HEAD";
  // With no events watched, further requests stay in the socket until this one is answered, so
  // requests on a connection are handled one at a time and in order.
  Watch(c, 0);
  GameRequest request{r.method, r.path, std::move(r.body), ClientAddress(c)};
  const int fd = c.fd;
  const std::uint64_t serial = c.serial;
  // The job carries fd and serial rather than a reference to the Connection, which the loop may
  // destroy while the worker runs.
  const bool queued = pool_->TrySubmit([this, fd, serial, request = std::move(request)] {
    GameAnswer answer;
    try {
      answer = handler_(request);
    } catch (const std::exception&) {
      answer = GameServer::Refuse(500, Refusal::StoreFailed, "服务器繁忙，请稍后再试");
    }
    {
      // The answer is stored before the wake-up is written, so the loop finds it there; the lock
      // covers just the push and is free before the system call.
      std::lock_guard lock(doneMutex_);
      done_.push_back({fd, serial, std::move(answer)});
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] auto n = write(wakeFd_, &one, sizeof one);
  });
  if (!queued) Answer(c, FrontRefusal(503), now);
}

void HttpFront::Refuse(Connection& c, int status, TimePoint now) {
  const HttpRequest& r = c.parser.request();
  c.method = r.method;
  c.path = r.path;
  c.requestDone = now;
  c.keepAlive = false;  // where this request ends is not known
  c.http10 = r.http10;
  c.headOnly = false;
  Answer(c, FrontRefusal(status), now);
}

// May close and destroy `c` before returning, through OnWritable, so callers must not touch it
// afterwards.
void HttpFront::Answer(Connection& c, GameAnswer answer, TimePoint now) {
  if (observer_)
    observer_(c.method, c.path, answer, std::chrono::duration<double>(now - c.requestDone).count());
  c.out = ReplyBytes(answer, c.path, c.keepAlive, c.http10, c.headOnly);
  c.sent = 0;
  c.phase = Connection::Phase::Writing;
  // Starts the write limit for the whole reply: partial progress does not extend it.
  c.since = now;
  OnWritable(c, now);
}

void HttpFront::OnWritable(Connection& c, TimePoint now) {
  while (c.sent < c.out.size()) {
    const ssize_t n = send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
    if (n > 0) {
      c.sent += static_cast<std::size_t>(n);
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    // The socket's buffer is full; the loop comes back here when it has room and goes on from
    // `sent`.
    if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) return Watch(c, EPOLLOUT);
    return Close(c.fd);
  }
  AfterReply(c, now);
}

void HttpFront::AfterReply(Connection& c, TimePoint now) {
  c.out.clear();
  if (!c.keepAlive) return Linger(c, now);
  // The parser forgets the answered request, but `in` is kept because it may already hold the next
  // one.
  c.parser.Reset();
  c.phase = Connection::Phase::Reading;
  c.wait = Connection::Wait::Idle;
  c.since = now;
  c.continued = false;
  Watch(c, EPOLLIN);
  // Those bytes have left the socket, so epoll would not report them; without this call a
  // pipelined request would wait until the client sent more.
  if (!c.in.empty()) Advance(c, now);  // the next request arrived with this one
}

// Closing with unread bytes would reset the connection, and the client could lose the reply it
// has not read yet: stop sending, read and drop what still comes for a moment, then close.
void HttpFront::Linger(Connection& c, TimePoint now) {
  if (c.peerDone) return Close(c.fd);
  shutdown(c.fd, SHUT_WR);
  c.phase = Connection::Phase::Lingering;
  c.since = now;
  c.in.clear();
  Watch(c, EPOLLIN);
}

void HttpFront::TakeFinished(TimePoint now) {
  std::vector<Done> finished;
  {
    std::lock_guard lock(doneMutex_);
    // Swapping empties the shared list in a moment, so workers are not held up while the replies
    // are written.
    finished.swap(done_);
  }
  for (Done& d : finished) {
    auto it = connections_.find(d.fd);
    // If fd 9 was closed under serial 4 and reused under serial 7, the answer for serial 4 must
    // not reach the new client.
    if (it == connections_.end() || it->second->serial != d.serial ||
        it->second->phase != Connection::Phase::Working)
      continue;  // the client went away meanwhile
    Connection& c = *it->second;
    if (draining_) c.keepAlive = false;
    Answer(c, std::move(d.answer), now);
  }
}

void HttpFront::Sweep(TimePoint now) {
  auto seconds = [](double s) {
    return std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s));
  };
  std::vector<int> gone, late;
  for (auto& [fd, c] : connections_) {
    switch (c->phase) {
      case Connection::Phase::Reading:
        // An idle connection is closed silently, as no request is owed an answer; one stuck in its
        // head or body is told 408 first.
        if (c->wait == Connection::Wait::Idle && now - c->since >= seconds(options_.idleSeconds))
          gone.push_back(fd);
        else if (c->wait == Connection::Wait::Head &&
                 now - c->since >= seconds(options_.headSeconds))
          late.push_back(fd);
        else if (c->wait == Connection::Wait::Body &&
                 now - c->since >= seconds(options_.bodySeconds))
          late.push_back(fd);
        break;
      case Connection::Phase::Writing:
        if (now - c->since >= seconds(options_.writeSeconds)) gone.push_back(fd);
        break;
      case Connection::Phase::Lingering:
        if (now - c->since >= kLinger) gone.push_back(fd);
        break;
      // No time limit applies while a worker has the request; the write limit starts once its
      // answer is there.
      case Connection::Phase::Working:
        break;
    }
  }
  // Both lists are worked off after the iteration, since Close, and Refuse through it, may erase
  // from connections_.
  for (int fd : gone) Close(fd);
  for (int fd : late)
    if (auto it = connections_.find(fd); it != connections_.end()) Refuse(*it->second, 408, now);
}

}  // namespace server
