// SPDX-License-Identifier: MIT
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace load {

/// A dusktown-server process on a loopback port of its own, started for one measurement and
/// stopped (SIGTERM, then SIGKILL after 10 s) when this goes.
class ServerProcess {
 public:
  /// Starts `binary serve --host 127.0.0.1 --port P --db DB` plus `extra`, with the key in
  /// DUSKTOWN_SIGN_KEY and its output appended to `logFile`, and waits until it accepts
  /// connections. running() is false when it did not come up within 20 s.
  ServerProcess(const std::string& binary, const std::string& db, const std::string& key,
                const std::string& logFile, const std::vector<std::string>& extra = {});
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool running() const { return pid_ > 0 && ready_; }
  int port() const { return port_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  bool ready_ = false;
};

}  // namespace load
