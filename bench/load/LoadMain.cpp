// SPDX-License-Identifier: MIT
// dusktown-load: measures dusktown-server on loopback. It starts the server itself (a fresh
// store for every store kind), drives signed "announce" requests and "cdk" redemptions of
// distinct codes from 1, 8 and 64 kept-alive clients for a few seconds each, and prints
// requests a second with the median and the 99th percentile. --idle/--slow instead measure
// fresh requests while idle connections and slow clients hold the server. Loopback only; every
// loop is bounded by time and by a request count, and the run stops by itself.
#include <libpq-fe.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "HttpConnection.h"
#include "ServerProcess.h"
#include "platform/crypto/Md5.h"
#include "server/Store.h"

namespace {

using Clock = std::chrono::steady_clock;
// The server is started with this key and Signer signs with it; the two must be the same for the
// signs to match.
constexpr const char* kKey = "LoadKey0Sign1234";

// The defaults hold for whatever the command line leaves out; main clamps the numbers given there
// before they are used.
struct Options {
  std::string server = DUSK_SERVER_BINARY;
  std::string postgres;
  double seconds = 3;
  long maxRequests = 30000;
  std::vector<int> clients = {1, 8, 64};
  std::vector<std::string> paths = {"announce", "cdk"};
  int idle = 0;
  int slow = 0;
  std::vector<std::string> serverArgs;
};

constexpr const char* kUsage =
    "usage: dusktown-load [--server PATH] [--postgres URL] [--seconds S] [--requests N]\n"
    "                     [--clients 1,8,64] [--paths announce,cdk] [--server-arg ARG]...\n"
    "       dusktown-load --idle N [--slow M] [--server PATH]\n"
    "  Starts the server on loopback with a fresh SQLite store (and a fresh PostgreSQL\n"
    "  database when --postgres or DUSK_TEST_POSTGRES names a server) and prints req/s,\n"
    "  p50 and p99 for each path and client count. Each cell runs at most S seconds\n"
    "  (default 3) and N requests (default 30000).\n";

// Wall-clock time, since it goes into signed requests and stored codes; durations are taken from
// the steady Clock instead.
long long UnixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// Text that is no number becomes 0, which main later raises to 1: "1,x,64" ends up as 1, 1 and 64
// clients.
std::vector<int> IntList(const std::string& text) {
  std::vector<int> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) out.push_back(std::atoi(item.c_str()));
  return out;
}

std::vector<std::string> TextList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');) out.push_back(item);
  return out;
}

// The signed head of a request body; the sign is worked out once a second.
class Signer {
 public:
  // The head is left without its closing brace, so that callers can add their own fields after the
  // time. The clock is read before the lock, so a thread that waited may set the time back by a
  // second; sign and time still belong together, as both are written under the lock.
  std::string Head() {
    long long now = UnixNow();
    std::lock_guard lock(mutex_);
    if (now != time_) {
      time_ = now;
      head_ = "{\"sign\":\"" + engine::Md5Hex(std::to_string(now) + kKey) +
              "\",\"time\":" + std::to_string(now);
    }
    return head_;
  }

 private:
  std::mutex mutex_;
  long long time_ = 0;
  std::string head_;
};

// Serves both as one thread's tally and as the sum of a whole cell. Only successful requests leave
// a latency, so latenciesMs is as long as ok.
struct Cell {
  long ok = 0, failed = 0;
  double seconds = 0;
  std::vector<double> latenciesMs;
};

// Needs its input sorted in rising order. Takes the nearest rank without interpolating: with 200
// values and p = 0.99, 0.99 * 199 + 0.5 = 197.51, so the value at index 197.
double Percentile(std::vector<double>& sorted, double p) {
  if (sorted.empty()) return 0;
  std::size_t i = static_cast<std::size_t>(p * static_cast<double>(sorted.size() - 1) + 0.5);
  return sorted[std::min(i, sorted.size() - 1)];
}

// `clients` threads, each on one kept-alive connection, post requests until the time or the
// request count runs out.
Cell Drive(int port, const std::string& path, int clients, const Options& o, int cellNumber) {
  Signer signer;
  std::atomic<long> next{0};
  // One tally for each thread, so that counting needs no lock; they are added up after the join.
  std::vector<Cell> parts(static_cast<std::size_t>(clients));
  std::vector<std::unique_ptr<load::HttpConnection>> connections;
  // Opened before the clock starts, so the first connects do not count towards the cell's time.
  for (int i = 0; i < clients; ++i)
    connections.push_back(std::make_unique<load::HttpConnection>(port, 5.0));
  const auto start = Clock::now();
  const auto end = start + std::chrono::duration<double>(o.seconds);
  std::vector<std::thread> threads;
  for (int i = 0; i < clients; ++i)
    threads.emplace_back([&, i] {
      Cell& mine = parts[static_cast<std::size_t>(i)];
      mine.latenciesMs.reserve(static_cast<std::size_t>(o.maxRequests / clients + 1));
      const std::string device = "load-" + std::to_string(cellNumber) + "-" + std::to_string(i);
      std::string reply;
      while (Clock::now() < end) {
        // The counter is shared by the threads, so each n is handed out once. For "cdk" this makes
        // every request redeem a code of its own, and n stays below maxRequests, the number of
        // codes seeded.
        long n = next++;
        if (n >= o.maxRequests) break;
        std::string body = signer.Head();
        // The code has to be spelled as SeedCodes stores it: request 17 of cell 4 sends "L4X17".
        // Any other path gets the announce body, where substr(1) drops the head's opening brace to
        // put the id in front.
        if (path == "cdk")
          body += ",\"deviceId\":\"" + device + "\",\"cdk\":\"L" + std::to_string(cellNumber) +
                  "X" + std::to_string(n) + "\"}";
        else
          body = "{\"id\":1," + body.substr(1) + "}";
        auto& c = connections[static_cast<std::size_t>(i)];
        // A connection lost in the last round is replaced before t0, so the reconnect lowers the
        // request rate but does not show in the latencies.
        if (!c->connected()) c = std::make_unique<load::HttpConnection>(port, 5.0);
        const auto t0 = Clock::now();
        int status = c->Post("/" + path, body, reply);
        const auto t1 = Clock::now();
        // Status 200 alone is not enough: the reply must also begin with code 1. Everything else,
        // a timeout with status 0 included, counts as failed.
        if (status == 200 && reply.rfind("{\"code\":1,", 0) == 0) {
          ++mine.ok;
          mine.latenciesMs.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        } else {
          ++mine.failed;
        }
      }
    });
  for (auto& t : threads) t.join();
  Cell all;
  // Taken after the join, so requests begun just before the end count with the time they took; the
  // cell can last somewhat longer than o.seconds.
  all.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  for (auto& p : parts) {
    all.ok += p.ok;
    all.failed += p.failed;
    all.latenciesMs.insert(all.latenciesMs.end(), p.latenciesMs.begin(), p.latenciesMs.end());
  }
  std::sort(all.latenciesMs.begin(), all.latenciesMs.end());
  return all;
}

// A throwaway database on the PostgreSQL server of `url`, dropped when this goes.
class ScratchDatabase {
 public:
  explicit ScratchDatabase(const std::string& url) : admin_(url) {
    name_ = "dusktown_load_" + std::to_string(::getpid());
    // url_ stays empty if either statement fails. That tells the caller there is no database and
    // the destructor that there is nothing to drop. The first drop clears what an earlier process
    // with the same id may have left.
    if (!Exec("DROP DATABASE IF EXISTS " + name_) || !Exec("CREATE DATABASE " + name_)) return;
    std::string base = url.substr(0, url.find('?'));
    std::string query = url.size() > base.size() ? url.substr(base.size()) : "";
    // Looks for the slash after the host, past the "//" of the scheme, and swaps the database name
    // while keeping the query: an ending of /postgres?x=1 becomes /dusktown_load_77?x=1 for
    // process 77.
    auto slash = base.find('/', base.find("//") + 2);
    url_ = (slash == std::string::npos ? base : base.substr(0, slash)) + "/" + name_ + query;
  }
  ~ScratchDatabase() {
    // FORCE ends sessions still connected to the database, which would otherwise make the drop
    // fail.
    if (!url_.empty()) Exec("DROP DATABASE IF EXISTS " + name_ + " WITH (FORCE)");
  }
  const std::string& url() const { return url_; }
  std::string error;

 private:
  // Connects anew for each statement, always to the database named in the given url, as PostgreSQL
  // does not drop the database a session is connected to.
  bool Exec(const std::string& sql) {
    PGconn* c = PQconnectdb(admin_.c_str());
    bool ok = PQstatus(c) == CONNECTION_OK;
    // Drops notices, such as the one for a database that DROP IF EXISTS did not find, so they do
    // not mix with the table on the screen.
    PQsetNoticeProcessor(
        c, [](void*, const char*) {}, nullptr);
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
  std::string admin_, name_, url_;
};

// Stores the codes that Drive redeems in one cell, n running from 0 to count - 1. Each can be used
// once, so no two cells may share a number on the same store. A negative result of AddCodes counts
// as success.
bool SeedCodes(const std::string& db, int cellNumber, long count) {
  try {
    auto store = server::Store::Open(db);
    std::vector<server::GiftCode> codes(static_cast<std::size_t>(count));
    for (long n = 0; n < count; ++n) {
      auto& c = codes[static_cast<std::size_t>(n)];
      c.code = "L" + std::to_string(cellNumber) + "X" + std::to_string(n);
      c.award.money = 10;
      c.maxUses = 1;
      c.createdAt = UnixNow();
    }
    return store->AddCodes(codes) < 0;
  } catch (const server::StoreError& e) {
    std::cerr << "dusktown-load: " << e.what() << "\n";
    return false;
  }
}

// Runs each path with each client count on each store, with one server process per store. A return
// on failure leaves the scratch directory in place, so the log named in the message can still be
// read.
int Measure(const Options& o) {
  struct Backend {
    std::string name, db;
  };
  auto scratchDir =
      std::filesystem::temp_directory_path() / ("dusktown-load-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratchDir);
  std::vector<Backend> backends = {{"sqlite", (scratchDir / "load.db").string()}};
  std::unique_ptr<ScratchDatabase> pg;
  if (!o.postgres.empty()) {
    // Declared outside the loop over the stores, so the database outlives the server that uses it
    // and is dropped when Measure returns.
    pg = std::make_unique<ScratchDatabase>(o.postgres);
    if (pg->url().empty()) {
      std::cerr << "dusktown-load: no scratch database on " << o.postgres << ": " << pg->error;
      return 1;
    }
    backends.push_back({"postgresql", pg->url()});
  }
  std::printf("server %s, %u cores, %.1f s a cell\n", o.server.c_str(),
              std::thread::hardware_concurrency(), o.seconds);
  std::printf("%-11s %-9s %7s %9s %8s %8s %7s\n", "store", "path", "clients", "req/s", "p50 ms",
              "p99 ms", "failed");
  const std::string log = (scratchDir / "server.log").string();
  int cellNumber = 0;
  for (const Backend& b : backends) {
    // Codes first, so that the server finds its store as an operator left it.
    std::vector<int> cells;
    for (const auto& path : o.paths)
      for (std::size_t i = 0; i < o.clients.size(); ++i) {
        // Numbers run on across the stores: with the default paths and clients SQLite gets 1 to 6,
        // of which 4 to 6 are "cdk", and PostgreSQL 7 to 12.
        ++cellNumber;
        if (path == "cdk" && !SeedCodes(b.db, cellNumber, o.maxRequests)) return 1;
        cells.push_back(cellNumber);
      }
    load::ServerProcess server(o.server, b.db, kKey, log, o.serverArgs);
    if (!server.running()) {
      std::cerr << "dusktown-load: the server did not start; see " << log << "\n";
      return 1;
    }
    std::size_t at = 0;
    for (const auto& path : o.paths)
      for (int clients : o.clients) {
        // These loops must go through paths and clients in the same order as the seeding above,
        // since cells is read by position; otherwise a "cdk" cell would ask for codes that were
        // not stored for it.
        Cell c = Drive(server.port(), path, clients, o, cells[at++]);
        std::printf("%-11s %-9s %7d %9.0f %8.2f %8.2f %7ld\n", b.name.c_str(), path.c_str(),
                    clients, static_cast<double>(c.ok) / c.seconds, Percentile(c.latenciesMs, 0.5),
                    Percentile(c.latenciesMs, 0.99), c.failed);
        // Shows each row as soon as its cell is done, even when the output goes to a pipe or a
        // file.
        std::fflush(stdout);
      }
  }
  std::filesystem::remove_all(scratchDir);
  return 0;
}

// Idle connections and clients that send their request head a byte a second, then fresh
// signed requests, each on its own connection, timed one by one.
int MeasureIdle(const Options& o) {
  auto scratchDir =
      std::filesystem::temp_directory_path() / ("dusktown-load-" + std::to_string(::getpid()));
  std::filesystem::create_directories(scratchDir);
  const std::string log = (scratchDir / "server.log").string();
  load::ServerProcess server(o.server, (scratchDir / "idle.db").string(), kKey, log, o.serverArgs);
  if (!server.running()) {
    std::cerr << "dusktown-load: the server did not start; see " << log << "\n";
    return 1;
  }
  std::vector<std::unique_ptr<load::HttpConnection>> idle, slow;
  for (int i = 0; i < o.idle; ++i)
    idle.push_back(std::make_unique<load::HttpConnection>(server.port(), 5.0));
  for (int i = 0; i < o.slow; ++i)
    slow.push_back(std::make_unique<load::HttpConnection>(server.port(), 5.0));
  std::atomic<bool> done{false};
  std::thread trickle([&] {
    // The head never reaches its blank line, so the server keeps waiting for the rest. Its 59
    // bytes last about a minute at one a second.
    const std::string head = "POST /announce HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Length: 2";
    for (std::size_t byte = 0; !done && byte < head.size(); ++byte) {
      for (auto& c : slow) c->SendRaw(head.substr(byte, 1));
      // Sleeps the second in tenths, so that the join below waits for about a tenth of a second at
      // most once done is set.
      for (int t = 0; t < 10 && !done; ++t)
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
  });
  // Gives the idle and slow connections a second to reach the server before the first timed
  // request.
  std::this_thread::sleep_for(std::chrono::seconds(1));
  Signer signer;
  std::vector<double> ms;
  int failed = 0;
  for (int i = 0; i < 20; ++i) {
    std::string reply;
    const auto t0 = Clock::now();
    // Made after t0, so the time includes the connect and any wait for the server to accept.
    load::HttpConnection fresh(server.port(), 5.0);
    std::string body = "{\"id\":1," + signer.Head().substr(1) + "}";
    int status = fresh.connected() ? fresh.Post("/announce", body, reply) : 0;
    const auto t1 = Clock::now();
    if (status == 200)
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
    else
      ++failed;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  done = true;
  trickle.join();
  std::sort(ms.begin(), ms.end());
  int stillOpen = 0;
  // The idle connections never sent anything, so no reply is due on them and StillOpen shows
  // whether the server has kept them.
  for (auto& c : idle) stillOpen += c->StillOpen() ? 1 : 0;
  std::printf("server %s: %d idle connections, %d slow clients\n", o.server.c_str(), o.idle,
              o.slow);
  std::printf(
      "fresh announce on a new connection: %zu answered, %d not within 5 s; p50 %.2f ms, "
      "max %.2f ms\n",
      ms.size(), failed, Percentile(ms, 0.5), ms.empty() ? 0.0 : ms.back());
  std::printf("idle connections still open at the end: %d\n", stillOpen);
  std::filesystem::remove_all(scratchDir);
  // The exit code is 0 only if all 20 fresh requests got status 200, so a script can use the run
  // as a check.
  return failed == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  // Read before the arguments, so --postgres overrides it; an empty variable counts as unset.
  if (const char* pg = std::getenv("DUSK_TEST_POSTGRES"); pg && *pg) o.postgres = pg;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Steps i past the value it returns, so the loop does not take the value for an argument. A
    // missing value ends the program with 2, as an unknown argument does.
    auto value = [&]() -> std::string {
      if (i + 1 >= argc) {
        std::cerr << "dusktown-load: " << a << " needs a value\n" << kUsage;
        std::exit(2);
      }
      return argv[++i];
    };
    if (a == "--server")
      o.server = value();
    else if (a == "--postgres")
      o.postgres = value();
    else if (a == "--seconds")
      o.seconds = std::clamp(std::atof(value().c_str()), 0.1, 60.0);
    else if (a == "--requests")
      o.maxRequests = std::clamp(std::atol(value().c_str()), 1L, 1000000L);
    else if (a == "--clients")
      o.clients = IntList(value());
    else if (a == "--paths")
      o.paths = TextList(value());
    else if (a == "--idle")
      o.idle = std::clamp(std::atoi(value().c_str()), 0, 10000);
    else if (a == "--slow")
      o.slow = std::clamp(std::atoi(value().c_str()), 0, 10000);
    else if (a == "--server-arg")
      o.serverArgs.push_back(value());
    else if (a == "--help" || a == "-h") {
      std::cout << kUsage;
      return 0;
    } else {
      std::cerr << "dusktown-load: unknown argument " << a << "\n" << kUsage;
      return 2;
    }
  }
  // At least 1, because Drive divides the request count by the number of clients; at most 512,
  // because each client is a thread with a connection.
  for (int& c : o.clients) c = std::clamp(c, 1, 512);
  // Either --idle or --slow above 0 picks the idle measurement, which does not look at --postgres,
  // --seconds, --requests, --clients or --paths.
  return o.idle || o.slow ? MeasureIdle(o) : Measure(o);
}
