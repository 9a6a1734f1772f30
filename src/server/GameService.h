// SPDX-License-Identifier: MIT
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "server/AccessLog.h"
#include "server/GameServer.h"
#include "server/HttpFront.h"
#include "server/Metrics.h"

namespace server {

/// One running dusktown-server over a store: the game's protocol, the operator's pages
/// (GET /healthz: 200 while the store answers, 503 when not; GET /metrics: the counters, to
/// loopback and the addresses of `metricsFrom` only), the counters, the access log and the
/// HTTP front.
class GameService {
 public:
  struct Options {
    GameServer::Options game;  ///< its `log` is replaced by the access log's lines
    HttpFront::Options front;
    /// Addresses ("10.0.0.5") or IPv4 networks ("10.0.0.0/8") that may read the metrics,
    /// beside loopback.
    std::vector<std::string> metricsFrom;
    /// Where the access log's lines go, in batches; nothing: nowhere.
    std::function<void(const std::string&)> logSink;
  };

  GameService(Store& store, Options options);

  bool Listen(std::string& error) { return front_->Listen(error); }
  int port() const { return front_->port(); }
  void Run(const std::atomic<bool>* stop = nullptr) { front_->Run(stop); }
  void Stop() { front_->Stop(); }
  void Log(const std::string& line) { log_.Line(line); }

  /// The answer to one request, as the front's workers ask for it.
  GameAnswer Handle(const GameRequest& request);
  /// True when `address` may read the metrics.
  bool MayReadMetrics(const std::string& address) const;

 private:
  Store& store_;
  std::vector<std::string> metricsFrom_;
  AccessLog log_;
  Metrics metrics_;
  std::unique_ptr<GameServer> game_;
  std::unique_ptr<HttpFront> front_;  // last: stopped before the rest goes
};

}  // namespace server
