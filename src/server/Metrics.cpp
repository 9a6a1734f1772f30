// SPDX-License-Identifier: MIT
#include "server/Metrics.h"

#include <sstream>

namespace server {

// Counts answered requests and renders the totals as a Prometheus text page. Record files an
// answer under its path label, status and code, under its refusal reason if it has one, and in one
// latency bucket; Render reads the same members back. Both hold mutex_, so a page never shows a
// half-recorded answer. PathLabel turns paths outside its fixed list into "other", which bounds
// the path labels.
std::string Metrics::PathLabel(const std::string& path) {
  for (const char* known : {"/announce", "/cdk", "/trunel", "/trunelhero", "/trunelgame", "/user",
                            "/healthz", "/metrics"})
    if (path == known) return path;
  return "other";
}

void Metrics::Record(const std::string& path, const GameAnswer& answer, double seconds) {
  std::lock_guard lock(mutex_);
  ++requests_[{PathLabel(path), answer.status, answer.code}];
  if (answer.refusal != Refusal::None) ++refusals_[RefusalName(answer.refusal)];
  // A time equal to a bound belongs to that bound, as `le` means: 0.003 passes 0.0005, 0.001 and
  // 0.0025 and stops at index 3 (0.005). Above 2.5 the index ends at 12, the extra slot.
  std::size_t b = 0;
  while (b < kBuckets.size() && seconds > kBuckets[b]) ++b;
  ++buckets_[b];
  sum_ += seconds;
  ++count_;
}

std::string Metrics::Render() {
  std::ostringstream out;
  std::lock_guard lock(mutex_);
  out << "# HELP dusktown_requests_total Requests answered, by path, HTTP status and the "
         "envelope's code (-1: no envelope).\n"
         "# TYPE dusktown_requests_total counter\n";
  for (const auto& [key, n] : requests_) {
    const auto& [path, status, code] = key;
    out << "dusktown_requests_total{path=\"" << path << "\",status=\"" << status << "\",code=\""
        << code << "\"} " << n << "\n";
  }
  out << "# HELP dusktown_refusals_total Requests refused, by reason.\n"
         "# TYPE dusktown_refusals_total counter\n";
  // A copy, so the zero rows added for the page stay out of the stored counts; emplace leaves a
  // reason already counted alone.
  auto refusals = refusals_;
  for (const char* always : {"bad_sign", "clock_skew", "over_size", "unknown_code", "rate_limited"})
    refusals.emplace(always, 0);
  for (const auto& [reason, n] : refusals)
    out << "dusktown_refusals_total{reason=\"" << reason << "\"} " << n << "\n";
  out << "# HELP dusktown_request_duration_seconds Time from a whole request to its answer.\n"
         "# TYPE dusktown_request_duration_seconds histogram\n";
  // Record raises a single bucket, but the format wants running totals: 2, 0, 1 are written as 2,
  // 2, 3.
  long long cumulative = 0;
  for (std::size_t b = 0; b < kBuckets.size(); ++b) {
    cumulative += buckets_[b];
    out << "dusktown_request_duration_seconds_bucket{le=\"" << kBuckets[b] << "\"} " << cumulative
        << "\n";
  }
  out << "dusktown_request_duration_seconds_bucket{le=\"+Inf\"} " << count_ << "\n"
      << "dusktown_request_duration_seconds_sum " << sum_ << "\n"
      << "dusktown_request_duration_seconds_count " << count_ << "\n";
  out << "# HELP dusktown_open_connections Client connections open now.\n"
         "# TYPE dusktown_open_connections gauge\n"
      << "dusktown_open_connections " << (connections_ ? connections_() : 0) << "\n";
  return out.str();
}

}  // namespace server
