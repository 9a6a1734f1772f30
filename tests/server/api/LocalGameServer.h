// SPDX-License-Identifier: MIT
#pragma once

#include <httplib.h>
#include <libpq-fe.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "server/GameServer.h"
#include "server/Store.h"
#include "support/ListenThread.h"

namespace dusk::test {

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

/// dusktown-server's protocol on a free loopback port, over a store of the test's choosing,
/// with a clock the test can move.
class LocalGameServer {
 public:
  LocalGameServer(const std::string& storeSpec, const std::string& key)
      : store_(server::Store::Open(storeSpec)) {
    server::GameServer::Options o;
    o.key = key;
    o.now = [this] { return now.load(); };
    o.log = [this](const std::string& line) {
      std::lock_guard lock(mutex_);
      log_.push_back(line);
    };
    game_ = std::make_unique<server::GameServer>(*store_, o);
    game_->Attach(http_);
    port_ = http_.bind_to_any_port("127.0.0.1");
    if (port_ <= 0) throw std::runtime_error("LocalGameServer: no free loopback port");
    listener_.emplace(http_);
  }

  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }
  int port() const { return port_; }
  server::Store& store() { return *store_; }
  std::vector<std::string> log() {
    std::lock_guard lock(mutex_);
    return log_;
  }
  std::atomic<long long> now{1768471200};  // 2026-01-15 10:00 UTC, the tests' fake clock

 private:
  std::unique_ptr<server::Store> store_;
  std::unique_ptr<server::GameServer> game_;
  httplib::Server http_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<std::string> log_;
  std::optional<ListenThread> listener_;  // declared last: stopped before the rest goes
};

}  // namespace dusk::test
