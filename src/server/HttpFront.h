// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/ServerExchange.h"

namespace server {

class WorkerPool;

/// The server's HTTP/1.1 front: one thread waits on every connection with epoll and reads
/// requests with strict limits (HttpRequestParser); only a whole request reaches the bounded
/// worker pool, so idle and slow clients hold a few hundred bytes each and never a worker.
/// Replies go out in one write with Nagle off. Connections kept alive are closed after
/// `idleSeconds` without a request, and the longest idle one makes room when `maxConnections`
/// are open.
class HttpFront {
 public:
  struct Options {
    std::string host = "127.0.0.1";
    int port = 0;                     ///< 0: any free port
    std::size_t workers = 0;          ///< 0: WorkerPool::DefaultThreads()
    std::size_t queuePerWorker = 64;  ///< requests waiting for a worker, beyond: "busy" (503)
    std::size_t maxConnections = 10000;
    double headSeconds = 5;    ///< from a request's first byte to the end of its head
    double bodySeconds = 5;    ///< from the end of the head to the end of the body
    double idleSeconds = 15;   ///< a connection waiting for its (next) request
    double writeSeconds = 10;  ///< a reply the client does not take
    double drainSeconds = 5;   ///< at Stop(): the longest the requests in flight may take
    /// Addresses (peers) whose X-Real-IP header names the client: the reverse proxies.
    std::vector<std::string> proxyFrom;
  };
  /// Answers one whole request; runs on a worker thread.
  using Handler = std::function<GameAnswer(const GameRequest&)>;
  /// Told of every answer sent (on the front's thread): method, path, answer, and seconds from
  /// the whole request to its answer.
  using Observer =
      std::function<void(const std::string&, const std::string&, const GameAnswer&, double)>;

  HttpFront(Options options, Handler handler, Observer observer = {});
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  /// Binds and listens; false with `error` saying why.
  bool Listen(std::string& error);
  int port() const { return port_; }

  /// Serves until Stop() or until `*stop` is set, then drains: no new connections, idle ones
  /// closed, the requests in flight answered (within drainSeconds), and returns.
  void Run(const std::atomic<bool>* stop = nullptr);
  /// Safe from any thread, also before Run.
  void Stop();

  long openConnections() const { return open_; }

 private:
  struct Connection;
  struct Done {
    int fd;
    std::uint64_t serial;
    GameAnswer answer;
  };
  using TimePoint = std::chrono::steady_clock::time_point;

  void Accept(TimePoint now);
  void OnReadable(Connection& c, TimePoint now);
  void Advance(Connection& c, TimePoint now);
  void Dispatch(Connection& c, TimePoint now);
  void Answer(Connection& c, GameAnswer answer, TimePoint now);
  void Refuse(Connection& c, int status, TimePoint now);
  void OnWritable(Connection& c, TimePoint now);
  void AfterReply(Connection& c, TimePoint now);
  void Linger(Connection& c, TimePoint now);
  void Close(int fd);
  void Watch(Connection& c, std::uint32_t events);
  void TakeFinished(TimePoint now);
  void Sweep(TimePoint now);
  bool EvictIdle();
  std::string ClientAddress(const Connection& c) const;

  Options options_;
  Handler handler_;
  Observer observer_;
  std::unique_ptr<WorkerPool> pool_;
  int listenFd_ = -1, epollFd_ = -1, wakeFd_ = -1, spareFd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopRequested_{false};
  bool draining_ = false;
  std::atomic<long> open_{0};
  std::uint64_t nextSerial_ = 1;
  std::unordered_map<int, std::unique_ptr<Connection>> connections_;
  std::mutex doneMutex_;
  std::vector<Done> done_;
};

}  // namespace server
