// SPDX-License-Identifier: MIT
#pragma once

#include <array>
#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <tuple>

#include "server/ServerExchange.h"

namespace server {

/// The counters an operator scrapes from GET /metrics, in Prometheus' text format: requests by
/// path, HTTP status and envelope code, refusals by reason, a latency histogram and the open
/// connections. Safe from any thread.
class Metrics {
 public:
  /// The upper bounds of the latency buckets, in seconds.
  static constexpr std::array<double, 12> kBuckets = {0.0005, 0.001, 0.0025, 0.005, 0.01, 0.025,
                                                      0.05,   0.1,   0.25,   0.5,   1,    2.5};

  /// One answered request; `seconds` from the whole request to its answer.
  void Record(const std::string& path, const GameAnswer& answer, double seconds);
  /// Where the open connections are counted.
  void CountConnectionsWith(std::function<long()> count) { connections_ = std::move(count); }

  std::string Render();

  /// The path as a label: the server's own paths as they are, anything else "other" (so a
  /// scanner cannot grow the page without end).
  static std::string PathLabel(const std::string& path);

 private:
  std::mutex mutex_;
  std::map<std::tuple<std::string, int, int>, long long> requests_;
  std::map<std::string, long long> refusals_;
  std::array<long long, kBuckets.size() + 1> buckets_{};
  double sum_ = 0;
  long long count_ = 0;
  std::function<long()> connections_;
};

}  // namespace server
