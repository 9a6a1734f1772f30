// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "server/ServerCli.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

// Runs the server's command line inside the test process and checks the exit code and the two
// output streams an operator would see. Each test hands its arguments to Cli, which gathers the
// result into a CliRun. The serve cases share one database file in a temporary directory and
// differ only in where the key comes from.
struct CliRun {
  int rc = 0;
  std::string out, err;
};

// Runs the command line; a serve returns at once (its stop is raised before it starts).
CliRun Cli(const std::vector<std::string>& args) {
  std::atomic<bool> stop{true};
  std::ostringstream out, err;
  CliRun r;
  r.rc = server::RunServerCli(args, out, err, &stop);
  r.out = out.str();
  r.err = err.str();
  return r;
}

TEST(ServerCli, HelpPrintsTheUsageAndSucceeds) {
  for (const char* flag : {"--help", "-h", "help"}) {
    CliRun r = Cli({flag});
    EXPECT_EQ(r.rc, 0) << flag << r.err;
    EXPECT_NE(r.out.find("usage: dusktown-server"), std::string::npos) << flag;
    EXPECT_NE(r.out.find("--key-file"), std::string::npos) << flag;
  }
  // An unknown flag exits with 2, the same code the unusable key files get further down.
  EXPECT_EQ(Cli({"--bogus"}).rc, 2);
}

TEST(ServerCli, TheKeyComesFromAFileAndOnTheCommandLineOnlyWithAWarning) {
  auto dir = MakeTempDir("server-cli");
  const std::string db = (dir / "server.db").string();
  const std::string keyFile = (dir / "sign.key").string();
  // The spaces and the newline around the key must not stop the server from starting. The unnamed
  // stream closes at the end of the statement, so the file is complete before the command line
  // reads it.
  std::ofstream(keyFile) << "  Test0Key1Sign234\n";
  // Holds one newline and no key, yet has to be reported as empty.
  std::ofstream(dir / "empty.key") << "\n";

  CliRun fromFile = Cli({"serve", "--port", "0", "--db", db, "--key-file", keyFile});
  EXPECT_EQ(fromFile.rc, 0) << fromFile.err;
  EXPECT_EQ(fromFile.err.find("warning"), std::string::npos) << fromFile.err;

  CliRun inTheOpen = Cli({"serve", "--port", "0", "--db", db, "--key", "Test0Key1Sign234"});
  EXPECT_EQ(inTheOpen.rc, 0) << inTheOpen.err;
  EXPECT_NE(inTheOpen.err.find("warning: --key shows the signing key"), std::string::npos);

  struct Bad {
    std::string file;
    const char* says;
  };
  for (const Bad& bad : {Bad{(dir / "missing.key").string(), "cannot read the key file"},
                         Bad{(dir / "empty.key").string(), "is empty"}}) {
    CliRun r = Cli({"serve", "--port", "0", "--db", db, "--key-file", bad.file});
    EXPECT_EQ(r.rc, 2) << bad.file;
    EXPECT_NE(r.err.find(bad.says), std::string::npos) << r.err;
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace dusk::test
