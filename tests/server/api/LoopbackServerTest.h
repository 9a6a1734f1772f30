// SPDX-License-Identifier: MIT
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "server/api/LocalGameServer.h"
#include "support/EngineFixture.h"

namespace dusk::test {

/// A test with the game's server on loopback over a fresh SQLite file, removed afterwards.
class LoopbackServerTest : public ::testing::Test {
 protected:
  void StartServer(const char* dirName, server::HttpFront::Options front = {}) {
    dir_ = MakeTempDir(dirName);
    db_ = (dir_ / "server.db").string();
    server_ = std::make_unique<LocalGameServer>(db_, kTestServerKey, std::move(front));
  }
  void TearDown() override {
    server_.reset();
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }
  std::filesystem::path dir_;
  std::string db_;
  std::unique_ptr<LocalGameServer> server_;
};

}  // namespace dusk::test
