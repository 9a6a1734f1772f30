// SPDX-License-Identifier: MIT
#pragma once

#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "server/GameService.h"
#include "server/Store.h"

namespace dusk::test {

/// The key the server tests sign their requests with.
inline constexpr const char* kTestServerKey = "Test0Key1Sign234";

/// Where a test's server keeps its data: a fresh SQLite file, or a fresh schema in the
/// PostgreSQL database named by DUSK_TEST_POSTGRES (absent: PostgreSQL tests are skipped).
class TestStoreSpec {
 public:
  TestStoreSpec(const std::string& backend, const std::string& dir) {
    static std::atomic<int> counter{0};
    std::string tag = std::to_string(::getpid()) + "_" + std::to_string(counter++);
    if (backend == "sqlite") {
      spec_ = dir + "/server-" + tag + ".db";
      return;
    }
    const char* base = std::getenv("DUSK_TEST_POSTGRES");
    if (!base || !*base) return;
    schema_ = "t_" + tag;
    base_ = base;
    if (!Exec("CREATE SCHEMA " + schema_)) return;
    spec_ = base_ + (base_.find('?') == std::string::npos ? "?" : "&") +
            "options=-csearch_path%3D" + schema_;
  }
  ~TestStoreSpec() {
    if (!schema_.empty() && !spec_.empty()) Exec("DROP SCHEMA " + schema_ + " CASCADE");
  }
  /// Empty when the backend is not available here.
  const std::string& spec() const { return spec_; }
  std::string error;

 private:
  bool Exec(const std::string& sql) {
    PGconn* c = PQconnectdb(base_.c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    if (ok) {
      PGresult* r = PQexec(c, sql.c_str());
      ok = PQresultStatus(r) == PGRES_COMMAND_OK;
      if (!ok) error = PQresultErrorMessage(r);
      PQclear(r);
    } else {
      error = PQerrorMessage(c);
    }
    PQfinish(c);
    return ok;
  }
  std::string spec_, schema_, base_;
};

/// dusktown-server on a free loopback port, over a store of the test's choosing, with a clock
/// the test can move: the same service `serve` runs, on a thread of its own.
class LocalGameServer {
 public:
  LocalGameServer(const std::string& storeSpec, const std::string& key,
                  server::HttpFront::Options front = {})
      : store_(server::Store::Open(storeSpec, 4)) {
    server::GameService::Options o;
    o.game.key = key;
    o.game.now = [this] { return now.load(); };
    o.front = std::move(front);
    o.front.host = "127.0.0.1";
    o.front.port = 0;
    if (!o.front.workers) o.front.workers = 4;
    o.logSink = [this](const std::string& lines) {
      std::lock_guard lock(mutex_);
      std::istringstream in(lines);
      for (std::string line; std::getline(in, line);) log_.push_back(line);
    };
    service_ = std::make_unique<server::GameService>(*store_, std::move(o));
    std::string error;
    if (!service_->Listen(error)) throw std::runtime_error("LocalGameServer: " + error);
    thread_ = std::thread([this] { service_->Run(); });
  }
  ~LocalGameServer() {
    service_->Stop();
    thread_.join();
  }
  LocalGameServer(const LocalGameServer&) = delete;
  LocalGameServer& operator=(const LocalGameServer&) = delete;

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port()) + "/"; }
  int port() const { return service_->port(); }
  server::Store& store() { return *store_; }
  /// The access log's lines so far (they arrive within 100 ms of their request).
  std::vector<std::string> log() {
    std::lock_guard lock(mutex_);
    return log_;
  }
  std::atomic<long long> now{1768471200};  // 2026-01-15 10:00 UTC, the tests' fake clock

 private:
  std::unique_ptr<server::Store> store_;
  std::mutex mutex_;
  std::vector<std::string> log_;
  std::unique_ptr<server::GameService> service_;
  std::thread thread_;
};

}  // namespace dusk::test
