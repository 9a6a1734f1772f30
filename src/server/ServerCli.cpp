// SPDX-License-Identifier: MIT
#include "server/ServerCli.h"

#include <algorithm>
#include <atomic>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iomanip>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <sstream>
#include <thread>

#include "server/CodeImport.h"
#include "server/GameService.h"
#include "server/Store.h"
#include "server/WorkerPool.h"

namespace server {
namespace {

// Runs the server's command line: one call of RunServerCli carries out one command and returns its
// exit code. Parse sorts the arguments into flags and words, the store is opened, and the words
// choose between serving, the notice, the gift codes and the report counts. Each command reads its
// flags from Parsed and reaches the data through Store. Exit code 2 means a wrong command line or
// no signing key, 1 that the work failed, 0 success; messages about failures go to `err`.
constexpr const char* kDefaultDb = "dusktown-server.db";
constexpr int kDefaultPort = 8765;
// Goes to `out` when asked for and to `err` after a usage error. It repeats defaults and limits
// set elsewhere, such as kDefaultDb, so both have to change together.
constexpr const char* kUsage =
    "usage: dusktown-server [serve] [--host H] [--port P] [--db STORE] [--key-file FILE]\n"
    "                       [--workers N] [--max-connections N] [--db-connections N]\n"
    "                       [--metrics-from LIST] [--proxy-from LIST]\n"
    "       dusktown-server notice set --title T --content C | notice show\n"
    "       dusktown-server codes add CODE [--money N] [--ten N] [--hero ID] [--role ID]\n"
    "                       [--fragments ROLE:N] [--no-ads] [--expires DATE] [--uses N]\n"
    "       dusktown-server codes import FILE.csv (code,money,ten,items,uses,expires)\n"
    "       dusktown-server codes list | reports | --help\n"
    "  --db STORE       an SQLite file (default dusktown-server.db) or postgresql://...\n"
    "  --key-file FILE  the signing key shared with the game, on the file's first line;\n"
    "                   else DUSKTOWN_SIGN_KEY, else the build's sign.key (--key KEY works\n"
    "                   too, but shows the key to everyone who lists the processes)\n"
    "  --workers N      threads that answer requests (default: two a core, 4 to 64)\n"
    "  --max-connections N  open connections at most (default 10000; the longest idle\n"
    "                   one is closed to make room)\n"
    "  --db-connections N   PostgreSQL connections (default: the workers, at most 16)\n"
    "  --metrics-from LIST  addresses or IPv4 networks (a,b/24) beside loopback that may\n"
    "                   read GET /metrics\n"
    "  --proxy-from LIST    addresses of reverse proxies whose X-Real-IP names the client\n"
    "  SIGTERM or Ctrl-C stops taking connections and answers the requests in flight\n"
    "  (within 5 s) before the server exits.\n";

// Whole seconds since the Unix epoch in UTC, the same scale as ParseUtc's results, so creation and
// expiry times can be compared.
long long Now() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// The whole text must be a number. `out` keeps its value when no number can be read, but "12x"
// sets it to 12 and still returns false, so callers must not rely on `out` after a failure.
bool ParseInt(const std::string& s, int& out) {
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && p == s.data() + s.size();
}

std::string FormatUtc(long long t) {
  std::time_t tt = static_cast<std::time_t>(t);
  std::tm tm{};
  gmtime_r(&tt, &tm);
  std::ostringstream s;
  s << std::put_time(&tm, "%Y-%m-%dT%H:%M:%SZ");
  return s.str();
}

// Flags with a value, flags without, and the words left over, in order.
struct Parsed {
  std::multimap<std::string, std::string> values;
  std::vector<std::string> words;
  bool noAds = false;
  // When not empty, parsing stopped early and the other members may be incomplete.
  std::string error;
  std::string Get(const std::string& k, const std::string& fallback = "") const {
    auto it = values.find(k);
    return it == values.end() ? fallback : it->second;
  }
};

Parsed Parse(const std::vector<std::string>& args) {
  static const std::vector<std::string> withValue = {
      "--host",         "--port",       "--db",
      "--key",          "--key-file",   "--title",
      "--content",      "--workers",    "--max-connections",
      "--metrics-from", "--proxy-from", "--db-connections",
      "--money",        "--ten",        "--hero",
      "--role",         "--fragments",  "--expires",
      "--uses"};
  Parsed p;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    if (a == "--no-ads") {
      p.noAds = true;
    } else if (a == "--help" || a == "-h") {
      // Put in front, so help wins wherever the flag stands: "codes add --help" gives the words
      // help, codes, add.
      p.words.insert(p.words.begin(), "help");
    } else if (std::find(withValue.begin(), withValue.end(), a) != withValue.end()) {
      if (i + 1 >= args.size()) {
        p.error = a + " needs a value";
        return p;
      }
      // The next argument is taken as it is, even if it starts with "--": "--title --help" sets
      // the title to "--help".
      p.values.emplace(a, args[++i]);
    } else if (a.rfind("--", 0) == 0) {
      p.error = "unknown flag " + a;
      return p;
    } else {
      p.words.push_back(a);
    }
  }
  return p;
}

// The key from --key-file (its first line, without the spaces around it), --key (with a
// warning: the process list shows it), or DefaultKey(). Empty, with the reason on `err`, when
// there is none.
std::string ServeKey(const Parsed& p, std::ostream& err) {
  // A key file that is named but unreadable or blank ends in an empty key; it does not fall back
  // to the other sources, so a wrong path cannot start the server with a different key.
  if (auto file = p.values.find("--key-file"); file != p.values.end()) {
    std::ifstream in(file->second);
    std::string key;
    if (!in || !std::getline(in, key)) {
      err << "dusktown-server: cannot read the key file " << file->second << "\n";
      return "";
    }
    // Takes unsigned char because isspace is undefined for negative values, which a plain char may
    // hold.
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    key.erase(key.begin(), std::find_if(key.begin(), key.end(), notSpace));
    // base() of the reverse iterator points just past the last character that is not a space, so "
    // abc \r" ends as "abc"; a file with Windows line ends gives the same key.
    key.erase(std::find_if(key.rbegin(), key.rend(), notSpace).base(), key.end());
    if (key.empty()) err << "dusktown-server: the key file " << file->second << " is empty\n";
    return key;
  }
  if (auto flag = p.values.find("--key"); flag != p.values.end()) {
    err << "dusktown-server: warning: --key shows the signing key to everyone who lists the "
           "processes; use --key-file FILE or DUSKTOWN_SIGN_KEY\n";
    return flag->second;
  }
  std::string key = DefaultKey();
  if (key.empty())
    err << "dusktown-server: no signing key: pass --key-file, set DUSKTOWN_SIGN_KEY or "
           "sign.key\n";
  return key;
}

// A list flag: "a,b,c".
std::vector<std::string> ListOf(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

// An absent flag is fine and leaves `into` at the caller's default. After false, `into` may hold
// the refused number, so the caller has to stop. Both limits are allowed values.
bool CountFlag(const Parsed& p, const char* flag, int lowest, int highest, int& into,
               std::ostream& err) {
  auto it = p.values.find(flag);
  if (it == p.values.end()) return true;
  if (!ParseInt(it->second, into) || into < lowest || into > highest) {
    err << "dusktown-server: " << flag << " wants a number from " << lowest << " to " << highest
        << "\n";
    return false;
  }
  return true;
}

int Serve(const Parsed& p, Store& store, std::ostream& out, std::ostream& err,
          const std::atomic<bool>* stop) {
  std::string key = ServeKey(p, err);
  if (key.empty()) return 2;
  GameService::Options o;
  o.game.key = key;
  o.front.host = p.Get("--host", "127.0.0.1");
  o.front.port = kDefaultPort;
  // `workers` stays 0 when the flag is absent, a value the flag itself cannot give, as its lowest
  // is 1.
  int workers = 0, connections = static_cast<int>(o.front.maxConnections);
  if (!CountFlag(p, "--port", 0, 65535, o.front.port, err) ||
      !CountFlag(p, "--workers", 1, 1024, workers, err) ||
      !CountFlag(p, "--max-connections", 16, 1000000, connections, err))
    return 2;
  o.front.workers = static_cast<std::size_t>(workers);
  o.front.maxConnections = static_cast<std::size_t>(connections);
  o.front.proxyFrom = ListOf(p.Get("--proxy-from"));
  o.metricsFrom = ListOf(p.Get("--metrics-from"));
  // Holds `out` by reference, so the stream must live as long as the service. The flush makes log
  // lines appear at once when the output is a file or a pipe.
  o.logSink = [&out](const std::string& lines) { out << lines << std::flush; };
  GameService service(store, std::move(o));
  std::string error;
  if (!service.Listen(error)) {
    err << "dusktown-server: " << error << "\n";
    return 1;
  }
  // The port is asked of the service, because `o` has been moved from by now and --port 0 names no
  // port.
  service.Log("listening on http://" + p.Get("--host", "127.0.0.1") + ":" +
              std::to_string(service.port()) + "/");
  service.Run(stop);
  service.Log("stopped");
  return 0;
}

// The file is parsed to its end before the store is touched, and the codes go in with one AddCodes
// call, so a bad line or a taken code imports nothing.
int ImportCodes(const Parsed& p, Store& store, std::ostream& out, std::ostream& err) {
  if (p.words.size() != 3) {
    err << "dusktown-server: codes import wants one FILE.csv\n" << kUsage;
    return 2;
  }
  std::ifstream in(p.words[2]);
  if (!in) {
    err << "dusktown-server: cannot read " << p.words[2] << "\n";
    return 1;
  }
  std::vector<CodeImport::Line> lines;
  std::string error;
  if (!CodeImport::Parse(in, Now(), lines, error)) {
    err << "dusktown-server: " << p.words[2] << ": " << error << "; nothing imported\n";
    return 1;
  }
  std::vector<GiftCode> codes;
  codes.reserve(lines.size());
  // codes[i] comes from lines[i]; the error below relies on this to turn the index from AddCodes
  // into a line number of the file.
  for (const auto& l : lines) codes.push_back(l.code);
  if (long at = store.AddCodes(codes); at >= 0) {
    err << "dusktown-server: " << p.words[2] << ": line "
        << lines[static_cast<std::size_t>(at)].number << ": the code "
        << codes[static_cast<std::size_t>(at)].code << " exists already; nothing imported\n";
    return 1;
  }
  out << "imported " << codes.size() << " codes\n";
  return 0;
}

int AddCode(const Parsed& p, Store& store, std::ostream& out, std::ostream& err) {
  if (p.words.size() != 3) {
    err << "dusktown-server: codes add wants one CODE\n" << kUsage;
    return 2;
  }
  GiftCode code;
  code.code = p.words[2];
  // Codes are stored in upper case, so "abc1" and "ABC1" are the same code here. The cast to
  // unsigned char is needed because toupper is undefined for negative values.
  for (char& c : code.code) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  code.createdAt = Now();
  // An absent flag leaves the field at its GiftCode default.
  auto number = [&](const std::string& flag, int& into, int lowest) {
    auto it = p.values.find(flag);
    if (it == p.values.end()) return true;
    if (!ParseInt(it->second, into) || into < lowest) {
      err << "dusktown-server: " << flag << " wants a whole number of at least " << lowest << "\n";
      return false;
    }
    return true;
  };
  // Zero is allowed everywhere: --uses 0 means no limit, while --money 0 alone still counts as
  // paying nothing below.
  if (!number("--money", code.award.money, 0) || !number("--ten", code.award.ten, 0) ||
      !number("--uses", code.maxUses, 0))
    return 2;
  // Items are pairs of id and count. A count of 0 stands for the whole hero or role, 1 or more for
  // fragments: "--role 1000 --fragments 1000:5" gives (1000, 0) and (1000, 5). ListCodes reads the
  // pairs the same way.
  auto [heroFirst, heroLast] = p.values.equal_range("--hero");
  for (auto it = heroFirst; it != heroLast; ++it) {
    int id = 0;
    if (!ParseInt(it->second, id) || id < 10001 || id > 99998) {
      err << "dusktown-server: --hero wants a hero id from 10001 to 99998\n";
      return 2;
    }
    code.award.items.emplace_back(id, 0);
  }
  auto [roleFirst, roleLast] = p.values.equal_range("--role");
  for (auto it = roleFirst; it != roleLast; ++it) {
    int id = 0;
    if (!ParseInt(it->second, id) || id < 1000 || id > 9998) {
      err << "dusktown-server: --role wants a role id from 1000 to 9998\n";
      return 2;
    }
    code.award.items.emplace_back(id, 0);
  }
  auto [fragFirst, fragLast] = p.values.equal_range("--fragments");
  for (auto it = fragFirst; it != fragLast; ++it) {
    auto colon = it->second.find(':');
    int id = 0, n = 0;
    // The order matters: without a colon, the test stops before the substr calls use its position.
    if (colon == std::string::npos || !ParseInt(it->second.substr(0, colon), id) ||
        !ParseInt(it->second.substr(colon + 1), n) || id < 1000 || id > 9998 || n < 1) {
      err << "dusktown-server: --fragments wants ROLE:N (a role id and at least 1)\n";
      return 2;
    }
    code.award.items.emplace_back(id, n);
  }
  // Checked after the other awards are read, since an ads-removed code must not carry them.
  if (p.noAds) {
    if (code.award.money || code.award.ten || !code.award.items.empty()) {
      err << "dusktown-server: an ads-removed code (--no-ads) pays nothing else\n";
      return 2;
    }
    code.award.type = GiftAward::kAdsRemoved;
  } else if (!code.award.money && !code.award.ten && code.award.items.empty()) {
    err << "dusktown-server: the code pays nothing: give --money, --ten, --hero, --role, "
           "--fragments or --no-ads\n";
    return 2;
  }
  if (auto e = p.values.find("--expires"); e != p.values.end()) {
    long long t = 0;
    // A bare date means midnight UTC at its start: 2030-01-01 becomes 1893456000, the last second
    // at which PostgresStore still pays the code.
    if (!ParseUtc(e->second, t)) {
      err << "dusktown-server: --expires wants YYYY-MM-DD or YYYY-MM-DDTHH:MM:SS (UTC)\n";
      return 2;
    }
    code.expiresAt = t;
  }
  if (!store.AddCode(code)) {
    err << "dusktown-server: the code " << code.code << " exists already\n";
    return 1;
  }
  out << "added " << code.code << "\n";
  return 0;
}

void ListCodes(Store& store, std::ostream& out) {
  for (const auto& c : store.ListCodes()) {
    out << c.code << "  ";
    if (c.award.type == GiftAward::kAdsRemoved) {
      out << "ads removed";
    } else {
      out << "money " << c.award.money << ", ten-draws " << c.award.ten;
      for (auto [id, n] : c.award.items) {
        // The id alone tells the two apart: AddCode takes roles up to 9998 and heroes from 10001.
        if (id >= 10001)
          out << ", hero " << id;
        else if (n <= 0)
          out << ", role " << id;
        else
          out << ", " << n << " fragments of " << id;
      }
    }
    // A maxUses of 0 is no limit and is shown as "any".
    out << "  used " << c.used << "/" << (c.maxUses ? std::to_string(c.maxUses) : "any");
    out << "  expires " << (c.expiresAt ? FormatUtc(*c.expiresAt) : "never") << "\n";
  }
}

}  // namespace

bool ParseUtc(const std::string& text, long long& out) {
  std::tm tm{};
  std::istringstream in(text);
  // The length picks the format: 10 for a date, 19 for a date with a time. A text with a trailing
  // "Z", as FormatUtc prints it, has 20 characters and is refused.
  if (text.size() == 10)
    in >> std::get_time(&tm, "%Y-%m-%d");
  else if (text.size() == 19)
    in >> std::get_time(&tm, "%Y-%m-%dT%H:%M:%S");
  else
    return false;
  if (in.fail()) return false;
  // timegm reads the fields as UTC; mktime would shift them by the machine's time zone.
  out = static_cast<long long>(timegm(&tm));
  return true;
}

// The environment wins over settings.json, and a variable set to an empty text counts as not set.
// Whatever goes wrong with the file gives an empty key, which ServeKey reports.
std::string DefaultKey() {
  if (const char* env = std::getenv("DUSKTOWN_SIGN_KEY"); env && *env) return env;
  // The directory built in as a macro, unless the environment variable of the same name replaces
  // it.
  std::string root = DUSK_ASSET_DIR;
  if (const char* env = std::getenv("DUSK_ASSET_DIR"); env && *env) root = env;
  std::ifstream in(root + "/settings.json");
  if (!in) return "";
  // With exceptions off, broken JSON comes back as a discarded value, which is not an object and
  // so ends at the next check.
  auto j = nlohmann::json::parse(in, nullptr, false);
  if (!j.is_object()) return "";
  // One member whose name contains a dot, not a "key" nested in "sign".
  auto it = j.find("sign.key");
  return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

int RunServerCli(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                 const std::atomic<bool>* stop) {
  Parsed p = Parse(args);
  if (!p.error.empty()) {
    err << "dusktown-server: " << p.error << "\n" << kUsage;
    return 2;
  }
  // Answered before the store is opened, so help works without a database.
  if (!p.words.empty() && (p.words[0] == "help" || p.words[0] == "-h")) {
    out << kUsage;
    return 0;
  }
  // Declared outside the try, so that it outlives the block that opens it and the commands below
  // can use it.
  std::unique_ptr<Store> store;
  try {
    // Each worker of a server may use a store connection of its own, up to 16.
    int connections = 1;
    if (p.words.empty() || p.words[0] == "serve") {
      int workers = static_cast<int>(WorkerPool::DefaultThreads());
      // The result is ignored on purpose: this only sizes the pool, and Serve checks --workers
      // itself and refuses a bad value.
      ParseInt(p.Get("--workers", std::to_string(workers)), workers);
      // 100 workers give 16 connections, and 0 gives 1. The other commands stay at the single
      // connection set above.
      connections = std::clamp(workers, 1, 16);
      // An explicit --db-connections replaces the derived number and may go beyond 16, up to 256.
      if (!CountFlag(p, "--db-connections", 1, 256, connections, err)) return 2;
    }
    store = Store::Open(p.Get("--db", kDefaultDb), static_cast<std::size_t>(connections));
  } catch (const StoreError& e) {
    err << "dusktown-server: " << e.what() << "\n";
    return 1;
  }
  const auto& w = p.words;
  try {
    // No words at all means serve, so flags alone start the server.
    if (w.empty() || w[0] == "serve") return Serve(p, *store, out, err, stop);
    if (w[0] == "notice" && w.size() == 2 && w[1] == "set") {
      if (!p.values.count("--title") || !p.values.count("--content")) {
        err << "dusktown-server: notice set wants --title and --content\n";
        return 2;
      }
      store->SetNotice({p.Get("--title"), p.Get("--content")});
      out << "notice set\n";
      return 0;
    }
    if (w[0] == "notice" && w.size() == 2 && w[1] == "show") {
      auto n = store->GetNotice();
      out << (n ? n->title + "\n" + n->content + "\n" : std::string("no notice\n"));
      return 0;
    }
    // At least two words rather than exactly three, so AddCode and ImportCodes can say what is
    // missing instead of "unknown command".
    if (w[0] == "codes" && w.size() >= 2 && w[1] == "add") return AddCode(p, *store, out, err);
    if (w[0] == "codes" && w.size() >= 2 && w[1] == "import")
      return ImportCodes(p, *store, out, err);
    if (w[0] == "codes" && w.size() == 2 && w[1] == "list") {
      ListCodes(*store, out);
      return 0;
    }
    if (w[0] == "reports" && w.size() == 1) {
      // The same four kinds that ReportCheck has rules for; a new kind has to be added here to be
      // counted.
      for (const char* kind : {"user", "trunelhero", "trunelgame", "trunel"})
        out << kind << " " << store->CountReports(kind) << "\n";
      return 0;
    }
  } catch (const StoreError& e) {
    err << "dusktown-server: " << e.what() << "\n";
    return 1;
  }
  // Also reached by a known command with the wrong number of words, such as "notice" alone or
  // "reports all".
  err << "dusktown-server: unknown command\n" << kUsage;
  return 2;
}

}  // namespace server
