// SPDX-License-Identifier: MIT
#include "server/AccessLog.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "server/Metrics.h"

namespace server {
namespace {

// Builds log lines on the calling thread and appends them to one pending string, which a
// background thread swaps out and hands to the write callback. Request and Line share that string
// with the writer under one mutex. The loop runs the callback with the lock released, so a slow
// sink delays the next batch, not the callers. Destruction stops and joins the thread before
// flushing what remains.
std::string LogTime() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return text;
}

}  // namespace

AccessLog::AccessLog(std::function<void(const std::string&)> write) : write_(std::move(write)) {
  writer_ = std::thread([this] {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
      // Request and Line do not notify, so the timeout sets the pace of the batches; only the
      // destructor wakes it early. A spurious wake-up merely gives an earlier or empty batch.
      wake_.wait_for(lock, std::chrono::milliseconds(100));
      std::string lines;
      lines.swap(pending_);
      lock.unlock();
      if (!lines.empty()) write_(lines);
      // The lock must be held again before the loop reads stopping_ and waits.
      lock.lock();
    }
  });
}

AccessLog::~AccessLog() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // After the join no other thread writes, so the callback never runs twice at once, and lines
  // added during the last batch are still found below.
  writer_.join();
  if (!pending_.empty()) write_(pending_);
}

std::string AccessLog::MaskDevice(const std::string& id) {
  if (id.empty()) return "-";
  std::string shown;
  // Bytes outside 0x21 to 0x7e become '?', so an id cannot put spaces or line breaks in the log:
  // "ab cdef" gives "ab?c…".
  for (std::size_t i = 0; i < id.size() && shown.size() < 4; ++i) {
    const unsigned char c = static_cast<unsigned char>(id[i]);
    shown += c >= 0x21 && c < 0x7f ? static_cast<char>(c) : '?';
  }
  return shown + "…";
}

void AccessLog::Request(const std::string& method, const std::string& path,
                        const GameAnswer& answer, double seconds) {
  char duration[32];
  std::snprintf(duration, sizeof duration, "%.2fms", seconds * 1000);
  std::string line = LogTime() + " " + (method.empty() ? "-" : method.substr(0, 16)) + " " +
                     Metrics::PathLabel(path) + " " + std::to_string(answer.status) +
                     " code=" + std::to_string(answer.code) + " " + duration;
  if (answer.refusal != Refusal::None)
    line += std::string(" refused=") + RefusalName(answer.refusal);
  if (!answer.deviceId.empty()) line += " device=" + MaskDevice(answer.deviceId);
  std::lock_guard lock(mutex_);
  pending_ += line + "\n";
}

void AccessLog::Line(const std::string& text) {
  std::lock_guard lock(mutex_);
  pending_ += LogTime() + " " + text + "\n";
}

}  // namespace server
