// SPDX-License-Identifier: MIT
#include <csignal>
#include <iostream>

#include "server/ServerCli.h"

namespace {
// Set by the signal handlers and read by RunServerCli through a pointer, so it must outlive the
// handlers.
std::atomic<bool> g_stop{false};
}

int main(int argc, char** argv) {
  std::signal(SIGINT, [](int) { g_stop = true; });
  std::signal(SIGTERM, [](int) { g_stop = true; });
  std::vector<std::string> args(argv + 1, argv + argc);
  return server::RunServerCli(args, std::cout, std::cerr, &g_stop);
}
