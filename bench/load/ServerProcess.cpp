// SPDX-License-Identifier: MIT
#include "ServerProcess.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "HttpConnection.h"

namespace load {

// Forks the server as a child and polls its port every 20 ms until a connection succeeds, the
// child exits or 20 seconds pass. The fields carry the outcome: a failed fork or an early exit
// leaves pid_ at -1, while a timeout leaves a live child that running() denies but the destructor
// still stops.
ServerProcess::ServerProcess(const std::string& binary, const std::string& db,
                             const std::string& key, const std::string& logFile,
                             const std::vector<std::string>& extra) {
  port_ = FreeLoopbackPort();
  std::vector<std::string> args = {
      binary, "serve", "--host", "127.0.0.1", "--port", std::to_string(port_), "--db", db};
  args.insert(args.end(), extra.begin(), extra.end());
  pid_ = ::fork();
  if (pid_ == 0) {
    int log = ::open(logFile.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
    if (log >= 0) {
      ::dup2(log, STDOUT_FILENO);
      ::dup2(log, STDERR_FILENO);
    }
    ::setenv("DUSKTOWN_SIGN_KEY", key.c_str(), 1);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::execv(binary.c_str(), argv.data());
    ::_exit(127);
  }
  if (pid_ < 0) return;
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < giveUp) {
    // WNOHANG reaps a child that died early, say with 127 after a failed execv, without blocking.
    // Clearing pid_ then keeps the destructor from signalling a number the system may have given
    // to another process.
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) {
      pid_ = -1;
      return;
    }
    if (HttpConnection(port_, 1.0).connected()) {
      ready_ = true;
      return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

ServerProcess::~ServerProcess() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGTERM);
  for (int i = 0; i < 1000; ++i) {
    if (::waitpid(pid_, nullptr, WNOHANG) == pid_) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid_, SIGKILL);
  ::waitpid(pid_, nullptr, 0);
}

}  // namespace load
