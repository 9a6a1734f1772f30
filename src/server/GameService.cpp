// SPDX-License-Identifier: MIT
#include "server/GameService.h"

#include <arpa/inet.h>

#include <cstdlib>
#include <nlohmann/json.hpp>

namespace server {
namespace {

// Wires the store, game protocol, HTTP front, metrics and access log together and routes requests
// by path. Handle answers /healthz and /metrics itself and passes other paths to GameServer.
// HttpFront also gets a second callback, which feeds answers to the metrics and the log. The
// address helpers decide who may read the metrics.
bool IsLoopback(const std::string& address) {
  return address == "::1" || address.rfind("127.", 0) == 0;
}

// "10.1.2.3" against "10.1.2.3" or "10.0.0.0/8".
bool Matches(const std::string& address, const std::string& rule) {
  const auto slash = rule.find('/');
  // Without a slash the rule is compared as text. This is the only way an IPv6 address can match,
  // as the range branch parses IPv4 alone.
  if (slash == std::string::npos) return address == rule;
  in_addr a{}, net{};
  const int bits = std::atoi(rule.c_str() + slash + 1);
  if (inet_pton(AF_INET, address.c_str(), &a) != 1 ||
      inet_pton(AF_INET, rule.substr(0, slash).c_str(), &net) != 1 || bits < 0 || bits > 32)
    return false;
  const std::uint32_t mask = bits == 0 ? 0 : ~std::uint32_t{0} << (32 - bits);
  return (ntohl(a.s_addr) & mask) == (ntohl(net.s_addr) & mask);
}

}  // namespace

GameService::GameService(Store& store, Options options)
    : store_(store),
      metricsFrom_(std::move(options.metricsFrom)),
      log_(options.logSink ? std::move(options.logSink) : [](const std::string&) {}) {
  // Replaces any log callback passed in, and must come before options.game is moved away.
  options.game.log = [this](const std::string& line) { log_.Line(line); };
  game_ = std::make_unique<GameServer>(store_, std::move(options.game));
  front_ = std::make_unique<HttpFront>(
      std::move(options.front), [this](const GameRequest& r) { return Handle(r); },
      [this](const std::string& method, const std::string& path, const GameAnswer& answer,
             double seconds) {
        metrics_.Record(path, answer, seconds);
        log_.Request(method, path, answer, seconds);
      });
  metrics_.CountConnectionsWith([this] { return front_->openConnections(); });
}

bool GameService::MayReadMetrics(const std::string& address) const {
  // Loopback may read even when metricsFrom_ is empty; other addresses need a matching rule.
  if (IsLoopback(address)) return true;
  for (const auto& rule : metricsFrom_)
    if (Matches(address, rule)) return true;
  return false;
}

GameAnswer GameService::Handle(const GameRequest& request) {
  const bool read = request.method == "GET" || request.method == "HEAD";
  if (request.path == "/healthz") {
    if (!read) return GameServer::Refuse(405, Refusal::BadMethod, "请求方法不支持");
    if (!store_.Reachable())
      return GameServer::Refuse(503, Refusal::StoreFailed, "服务器繁忙，请稍后再试");
    GameAnswer ok;
    ok.code = 1;
    ok.body = GameServer::Reply(1, "");
    return ok;
  }
  if (request.path == "/metrics") {
    if (!read) return GameServer::Refuse(405, Refusal::BadMethod, "请求方法不支持");
    if (!MayReadMetrics(request.address))
      return GameServer::Refuse(403, Refusal::Forbidden, "无权访问");
    GameAnswer page;
    // This page is no envelope, so it takes a code that GameServer's answers, with 0 or 1, do not
    // use.
    page.code = -1;
    page.body = metrics_.Render();
    page.contentType = "text/plain; version=0.0.4; charset=utf-8";
    return page;
  }
  return game_->Handle(request);
}

}  // namespace server
